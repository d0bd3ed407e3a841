/*
 * Builds the Laboratory sub-tab and answers its grids and buttons. LoadLaboratoryResults fills the
 * list grid through the results component and the tabular grid through the shared
 * gLabTabularFormat. Both grids share one layout slot, and TabularClick shows one at a time. A
 * list click picks the row's charge slip and turns on the view buttons, which fill the global
 * laboratory viewer from the list's current row. Printing and the graph go through PreviewResult;
 * frmReport hands the historical period back through gReportDateFrom and gReportDateTo.
 */
#include "results/LaboratoryPage.h"
#include "components/CurrentUser.h"
#include "components/requests/LabResultViewer.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/ReportDialogs.h"
#include "foundation/settings/Parameters.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "results/LaboratoryTabularFormat.h"
#include "results/RadiologyData.h"
#include "results/ResultPreview.h"
#include "results/ResultList.h"
#include "results/frmSelectLabExam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace results {

namespace {

// Keys of the list's columns; every cell read below goes through ListColumns by these keys, so
// they must stay equal to the table's entries.
const char *const kRequest = "RequestNum";
const char *const kSection = "SectionName";
const char *const kReference = "Reference";

} // namespace

// Built once on first call and shared by the list's loading, its row colours and the click
// handlers; column 0 has no key.
const ui::ColumnTable &LaboratoryPage::ListColumns()
{
    // Widths are what each column gets beyond column 0's.
    static const ui::ColumnTable table{
        {"", QStringLiteral(" "), 0, {}},
        {kRequest, QStringLiteral("Request No."), 1000, Qt::AlignLeft},
        {"Resultdate", QStringLiteral("Result Date/Time  "), 2000, Qt::AlignLeft},
        {"LabExamID", QStringLiteral("Exam. Code  "), 1000, Qt::AlignLeft},
        {"LabExam", QStringLiteral("Exam. Name               "), 4000, Qt::AlignLeft},
        {kSection, QStringLiteral("Section Name             "), 2000, Qt::AlignLeft},
        {kReference, QStringLiteral("Reference"), 1000, Qt::AlignLeft},
    };
    return table;
}

// Compares the trimmed name to each entry case-sensitively: " HEMATOLOGY " gives RGB(255, 128,
// 128), while "Hematology" or an unknown section gives nullopt.
std::optional<quint32> LaboratoryPage::SectionColour(const QString &section)
{
    static const std::pair<const char *, ui::OleColor> colours[] = {
        {"BLOOD CHEMISTRY", ui::RGB(255, 192, 192)}, {"HEMATOLOGY", ui::RGB(255, 128, 128)},
        {"SEROLOGY", ui::RGB(255, 128, 0)},          {"HISTOPATHOLOGY", ui::RGB(255, 255, 128)},
        {"MICBIOLOGY", ui::RGB(128, 255, 128)},      {"BLOOD BANK", ui::RGB(128, 255, 255)},
        {"VIROLOGY", ui::RGB(128, 128, 255)},        {"CLINICAL MICROSCOPY", ui::RGB(255, 128, 255)},
    };
    const QString name = section.trimmed();
    for (const auto &[text, colour] : colours)
        if (name == QLatin1String(text))
            return colour;
    return std::nullopt;
}

// The page object is parented to tabs, and every widget to the page at index 3, which must already
// exist. Both grids get stretch 1 in the same column and take turns in that space.
LaboratoryPage::LaboratoryPage(QTabWidget &tabs, const ChartHeaderBoxes &header) : QObject(&tabs), m_header(header)
{
    QWidget *owner = tabs.widget(3);
    lblHead9 = new QLabel(QStringLiteral("List of Examinations"), owner);
    lblHead9->setObjectName(QStringLiteral("lblHead_9"));
    mshflexLab = new ui::FlexGrid(owner);
    mshflexLab->setObjectName(QStringLiteral("mshflexLab"));
    mshflexLab->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    ListColumns().apply(*mshflexLab);
    mshflexLabTabular = new ui::FlexGrid(owner);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->hide();
    cmdExitResultL_1 = ui::button(owner, "cmdExitResultL_1", QStringLiteral("Refresh"));
    cmdLabView[0] = ui::button(owner, "cmdLabView_0", QStringLiteral("View Result Per Exam"));
    cmdLabView[1] = ui::button(owner, "cmdLabView_1", QStringLiteral("View Result Per ChargeSlip"));
    cmdTabular = ui::button(owner, "cmdTabular", QStringLiteral("View Tabular Format"));
    cmdPrintTab = ui::button(owner, "cmdPrintTab", QStringLiteral("Print Tabular Format"));
    // They stay off until a list click (view), a load that finds exam rows (table) or the switch
    // to the table (print).
    for (QPushButton *b : {cmdLabView[0], cmdLabView[1], cmdTabular, cmdPrintTab})
        b->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdLabView[0], cmdLabView[1], cmdTabular, cmdPrintTab})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdExitResultL_1);
    auto *layout = new QVBoxLayout(owner);
    layout->addWidget(lblHead9);
    layout->addWidget(mshflexLab, 1);
    layout->addWidget(mshflexLabTabular, 1);
    layout->addLayout(buttons);

    connect(mshflexLab, &ui::FlexGrid::Picked, this, &LaboratoryPage::ListClick);
    connect(cmdExitResultL_1, &QPushButton::clicked, this, &LaboratoryPage::RefreshClick);
    connect(cmdLabView[0], &QPushButton::clicked, this, [this] { ViewClick(0); });
    connect(cmdLabView[1], &QPushButton::clicked, this, [this] { ViewClick(1); });
    connect(cmdTabular, &QPushButton::clicked, this, &LaboratoryPage::TabularClick);
    connect(mshflexLabTabular, &ui::FlexGrid::Picked, this, &LaboratoryPage::TabularGridClick);
    connect(cmdPrintTab, &QPushButton::clicked, this, &LaboratoryPage::PrintTabularClick);
}

// The same ten values reach the main report on both preview paths; without the historical format
// nothing more is asked. With it, a period comes first, then either frmSelectLabExam takes over or
// the report runs with two subreports. Any std::exception, the dialogs' included, ends in the
// error notice.
void LaboratoryPage::PrintTabularClick()
{
    auto text = [](const QLineEdit *box) { return box ? box->text().trimmed() : QString(); };
    // the nine patient values, then the admission: the report tabulates the chart's only
    const QVariantList values{text(m_header.txtPno), text(m_header.txtPatient), text(m_header.txtSex), text(m_header.txtAge),
                              text(m_header.txtDoctor2), QString(), QString(), QString(), text(m_header.txtBloodType),
                              text(m_header.txtId)};
    try {
        if (!gParameters().HistoricalUseLabFormat()) {
            PreviewResult(QStringLiteral("LabResultPrinting-Tabular.rpt"), values, QStringLiteral("LABORATORY Result"));
            return;
        }
        frmReport dialog(mshflexLab->window());
        dialog.setWindowTitle(QStringLiteral("Enter Report Date for Historical Laboratory Result"));
        dialog.exec();
        // frmReport hands its period back through these globals; with either end invalid the click
        // ends without a preview or a message.
        if (!gReportDateFrom.isValid() || !gReportDateTo.isValid())
            return;
        // With exam selection on, the dialog gets the header values and the period as ISO text,
        // and nothing is previewed here after it closes.
        if (gParameters().LabTabularSelection()) {
            frmSelectLabExam select(mshflexLab->window());
            select.HospNo = text(m_header.txtPno);
            select.PName = text(m_header.txtPatient);
            select.Sex = text(m_header.txtSex);
            select.Age = text(m_header.txtAge);
            select.Doctor = text(m_header.txtDoctor2);
            select.BloodType = text(m_header.txtBloodType);
            select.StartDate = gReportDateFrom.toString(Qt::ISODate); // as the report takes a date
            select.EndDate = gReportDateTo.toString(Qt::ISODate);
            select.IdNum = text(m_header.txtId);
            select.exec();
            return;
        }
        // a historical report spans the patient's admissions
        const QVariantList range{text(m_header.txtPno), gReportDateFrom, gReportDateTo};
        // Both subreports take the hospital number and the two dates as they are, while the main
        // report gets the same ten values as the plain path.
        PreviewResult(QStringLiteral("LabResultPrinting-Tabular.RPT"), values, QStringLiteral("LABORATORY Tabular Result"),
                      {{QStringLiteral("Historical1.rpt"), range}, {QStringLiteral("Historical2.rpt"), range}});
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void LaboratoryPage::TabularGridClick()
{
    const ui::FlexGrid &g = *mshflexLabTabular;
    const int row = g.Row();
    // Section title rows fill only column 0, so they, and an exam row without a normal value, end
    // the click before the question.
    if (g.TextMatrix(row, 1).trimmed().isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("View Graph?"), ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Confirmation")) != ui::Answer::Yes)
        return;
    try {
        // the hidden last column carries the exam's code
        const QVariantList values{m_header.txtId->text().trimmed(), g.TextMatrix(row, g.Cols() - 1).trimmed()};
        // The graph report takes the admission number and the exam code, in that order.
        PreviewResult(QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"), values, QString());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void LaboratoryPage::LoadLaboratoryResults()
{
    for (QPushButton *b : cmdLabView)
        b->setEnabled(false);
    SelectedChargeSlip.clear(); // a slip chosen for the admission before is not this one's
    db::Recordset rs = ReadLaboratoryResults(m_header.txtId->text());
    // With no rows the list is disabled, so it takes no clicks and the view buttons stay off.
    mshflexLab->setEnabled(!rs.IsEOF());
    LoadResultList(*mshflexLab, ListColumns(), rs);
    // each row in its section's colour, worked out as the row is shown
    mshflexLab->setRowColours([grid = mshflexLab](int row) {
        // The callback holds the grid pointer, not the page, and reads the section cell when a row
        // is drawn, so the colours follow whatever rows the list then holds.
        return ui::FlexGrid::RowColours{std::nullopt, SectionColour(ListColumns().text(*grid, row, kSection))};
    });
    // Created on the first load and reused afterwards; only its admission number changes between
    // loads.
    if (!gLabTabularFormat)
        gLabTabularFormat = std::make_shared<clsLaboratoryTabularFormat>();
    gLabTabularFormat->setAdmissionNumber(m_header.txtId->text());
    gLabTabularFormat->Load_Results(*mshflexLabTabular);
    // Row 0 holds the day headings and row 1 the first section title, so row 2 is the first exam.
    // One exam gives three rows with " name" at row 2, so the button is on; no results give three
    // rows with row 2 empty, so it is off.
    cmdTabular->setEnabled(mshflexLabTabular->Rows() > 2 && !mshflexLabTabular->TextMatrix(2, 0).isEmpty());
    // a table with no exam row is no view to stay on: no way back from it, nothing to print
    if (!cmdTabular->isEnabled())
        showList();
}

void LaboratoryPage::RefreshClick()
{
    try {
        LoadLaboratoryResults();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void LaboratoryPage::ListClick()
{
    // Takes the Reference cell of the current row, trimmed, and turns the view buttons on whatever
    // the row holds.
    SelectedChargeSlip = ListColumns().text(*mshflexLab, mshflexLab->Row(), kReference).trimmed();
    for (QPushButton *b : cmdLabView)
        b->setEnabled(true);
}

void LaboratoryPage::ViewClick(int index)
{
    try {
        // The viewer is a global object; when it is missing or not of this type, a DbError is
        // thrown and lands in the error notice.
        auto *viewer = dynamic_cast<components::clsLabResultViewer *>(gLabResultViewer);
        if (!viewer)
            throw db::DbError(db::DbError::General, QStringLiteral("The laboratory result viewer (Sorbeth.Labresultviewer) is not running."));
        // Both from the row shown as current now, never one row's request with another's slip.
        const int row = mshflexLab->Row();
        SelectedChargeSlip = ListColumns().text(*mshflexLab, row, kReference).trimmed();
        viewer->CSNumber = SelectedChargeSlip;
        // Per exam (0) sends the row's request number and sets AutoPrint; per slip (1) sends an
        // empty request and clears AutoPrint.
        viewer->RequestNum = index == 0 ? ListColumns().text(*mshflexLab, row, kRequest).trimmed() : QString();
        viewer->AutoPrint = index == 0;
        viewer->ViewMode = 0;
        viewer->sqlconnection = &SharedConnection();
        viewer->HospitalNumber = m_header.txtPno->text().trimmed();
        viewer->IDNumber = m_header.txtId->text().trimmed();
        viewer->RoomNumber = m_header.txtRoom->text().trimmed();
        viewer->Patientname = m_header.txtPatient->text();
        viewer->Age = m_header.txtAge->text();
        viewer->Sex = m_header.txtSex->text();
        viewer->Status.clear();
        viewer->UserID = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
        viewer->StationID = QStringLiteral("ER");
        viewer->PrintAllowed = ResultPrintAllowed();
        viewer->Show_Results();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Emptying the grids leaves them at two rows; the list's columns are then laid on again, and
// showList brings the list back if the table was showing.
void LaboratoryPage::Clear()
{
    SelectedChargeSlip.clear();
    for (ui::FlexGrid *grid : {mshflexLab, mshflexLabTabular}) {
        grid->Clear();
        grid->setRows(2);
    }
    ListColumns().apply(*mshflexLab);
    showList();
    for (QPushButton *b : {cmdLabView[0], cmdLabView[1], cmdTabular, cmdPrintTab})
        b->setEnabled(false);
}

void LaboratoryPage::showList()
{
    mshflexLabTabular->hide();
    mshflexLab->show();
    cmdTabular->setText(QStringLiteral("View Tabular Format"));
    cmdPrintTab->setEnabled(false);
}

void LaboratoryPage::TabularClick()
{
    // The tabular grid's visibility tells which view is showing; going back to the list turns its
    // view buttons on, since ViewClick reads the list's current row itself.
    if (!mshflexLabTabular->isHidden()) {
        showList();
        for (QPushButton *b : cmdLabView)
            b->setEnabled(true);
        return;
    }
    mshflexLabTabular->show();
    mshflexLab->hide();
    cmdTabular->setText(QStringLiteral("View Complete List"));
    // On the table the view buttons are off, as they act on the list's row; printing is offered
    // only here.
    for (QPushButton *b : cmdLabView)
        b->setEnabled(false);
    cmdPrintTab->setEnabled(true);
}

} // namespace results
