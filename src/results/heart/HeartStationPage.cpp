/*
 * Builds and drives the heart station sub-tab: a frame of caption and value labels above the
 * result grid, with Refresh and View buttons. Refresh loads the admission's results into the grid.
 * Picking a row fills the value labels and enables View. View prints the current row by its form,
 * and a blank form means a package. A double-click reads an ECG or pulmonary result's readings and
 * hands them to the server. The attending and cardiologist that View and the double-click send are
 * read back from the value labels RowClick filled.
 */
#include "results/heart/HeartStationPage.h"
#include "foundation/state/ClientRules.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Widgets.h"
#include "results/ResultList.h"
#include "results/heart/HeartData.h"
#include "results/heart/HeartPrint.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace results {

namespace {

// Keys naming the grid columns in ListColumns; cell() finds a row's text by the same key, so a key
// changed here changes both the table and every lookup.
const char *const kHeartRequest = "Request No.";
const char *const kHeartExam = "EXAMINATION NAME";
const char *const kHeartTransDate = "TRANS. DATE";
const char *const kHeartResultDate = "RESULT DATE";
const char *const kForm = "Form";
const char *const kAttending = "ATTN. DOCTOR";
const char *const kCardiologist = "CARDIOLOGIST";
const char *const kKind = "Kind";

// Indexes of the value labels in lblHEart: label i sits to the right of caption i - 6. For
// example, Request = 6 sits beside "Request No." and Cardiologist = 11 beside "Cardiologist".
enum Value { Request = 6, HeartTransDate, HeartResultDate, Exam, Attending, Cardiologist };

} // namespace

// Built on the first call and then shared by every page. Column 0 is untitled with width 0, and
// Kind has neither caption nor width.
const ui::ColumnTable &HeartStationPage::ListColumns()
{
    // Widths are what each column gets beyond column 0's.
    static const ui::ColumnTable table{
        {"", QStringLiteral(" "), 0, {}},
        {kHeartRequest, QStringLiteral("Trans. No "), 1000, Qt::AlignLeft},
        {kHeartExam, QStringLiteral("Exam. Name               "), 3000, Qt::AlignLeft},
        {kHeartTransDate, QStringLiteral("Trans. Date        "), 2000, Qt::AlignLeft},
        {kHeartResultDate, QStringLiteral("Result Date       "), 2000, Qt::AlignLeft},
        {kForm, QStringLiteral("FORM "), 1000, Qt::AlignLeft},
        {kAttending, QStringLiteral("ATTN. DOCTOR             "), 4000, Qt::AlignLeft},
        {kCardiologist, QStringLiteral("CARDIOLOGIST             "), 4000, Qt::AlignLeft},
        {kKind, QString(), 0, Qt::AlignLeft},
    };
    return table;
}

HeartStationPage::HeartStationPage(QTabWidget &tabs, const ChartHeaderBoxes &header) : QObject(&tabs), m_header(header)
{
    // Every widget of the page is parented to the tab widget's page at index 4, while the page
    // object itself is a child of the tab widget.
    QWidget *owner = tabs.widget(4);
    fraHeart = new QGroupBox(owner);
    fraHeart->setObjectName(QStringLiteral("fraHeart"));
    auto *details = new QGridLayout(fraHeart);
    const char *captions[] = {"Request No.", "Exam Date", "Result Date", "Exam Name", "Attending Doctor", "Cardiologist"};
    // Twelve labels: 0 to 5 carry the captions, and 6 to 11 start blank and take the values. With
    // c = i % 6 a label goes to row c % 3 and column (c / 3) * 2, plus one for a value. For
    // example, i = 10 gives c = 4, row 1, column 3.
    for (int i = 0; i < 12; ++i) {
        lblHEart[i] = new QLabel(i < 6 ? QLatin1String(captions[i]) : QString(), fraHeart);
        lblHEart[i]->setObjectName(QStringLiteral("lblHEart_%1").arg(i));
        const int caption = i % 6;
        details->addWidget(lblHEart[i], caption % 3, (caption / 3) * 2 + (i < 6 ? 0 : 1));
    }
    // Only the value columns stretch, column 3 twice as much as column 1, so the captions keep
    // their natural width.
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 2);

    lblHead8 = new QLabel(QStringLiteral("List of Examinations"), owner);
    lblHead8->setObjectName(QStringLiteral("lblHead_8"));
    mshflexHeart = new ui::FlexGrid(owner);
    mshflexHeart->setObjectName(QStringLiteral("mshflexHeart"));
    mshflexHeart->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    ListColumns().apply(*mshflexHeart);
    cmdExitResultE[1] = ui::button(owner, "cmdExitResultE_1", QStringLiteral("Refresh"));
    cmdExitResultE[2] = ui::button(owner, "cmdExitResultE_2", QStringLiteral("View"));
    // View starts off because it prints from the current row and from the labels that only a pick
    // fills.
    cmdExitResultE[2]->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExitResultE[2]);
    buttons->addWidget(cmdExitResultE[1]);
    auto *layout = new QVBoxLayout(owner);
    layout->addWidget(fraHeart);
    layout->addWidget(lblHead8);
    layout->addWidget(mshflexHeart, 1);
    layout->addLayout(buttons);

    connect(mshflexHeart, &ui::FlexGrid::Picked, this, &HeartStationPage::RowClick);
    connect(mshflexHeart, &ui::FlexGrid::DblClick, this, &HeartStationPage::DoubleClick);
    connect(cmdExitResultE[1], &QPushButton::clicked, this, [this] { ButtonClick(1); });
    connect(cmdExitResultE[2], &QPushButton::clicked, this, [this] { ButtonClick(2); });
}

QString HeartStationPage::cell(int row, const char *key) const
{
    return ListColumns().text(*mshflexHeart, row, key);
}

void HeartStationPage::Get_HeartResults()
{
    // Only the value labels 6 to 11 are emptied; the captions stay.
    for (int i = Request; i <= Cardiologist; ++i)
        lblHEart[i]->clear();
    db::Recordset rs = ReadHeartResults(m_header.txtId->text());
    LoadResultList(*mshflexHeart, ListColumns(), rs, {kKind});
    mshflexHeart->setEnabled(!IsEmptyResultList(*mshflexHeart));
}

void HeartStationPage::RowClick()
{
    // Works on the grid's current row, filling each value label from its column's text through
    // cell().
    const int r = mshflexHeart->Row();
    const std::pair<Value, const char *> values[] = {
        {Request, kHeartRequest}, {HeartTransDate, kHeartTransDate}, {HeartResultDate, kHeartResultDate},
        {Exam, kHeartExam},       {Attending, kAttending},           {Cardiologist, kCardiologist}};
    for (const auto &[label, key] : values)
        lblHEart[label]->setText(cell(r, key));
    cmdExitResultE[2]->setEnabled(true);
}

void HeartStationPage::DoubleClick()
{
    const int r = mshflexHeart->Row();
    const QString kind = cell(r, kKind).trimmed();
    // A blank or any other kind returns before any query is made.
    if (kind != QLatin1String("E") && kind != QLatin1String("R"))
        return;
    try {
        const db::Recordset rs = ReadHeartReadings(kind, cell(r, kHeartRequest).trimmed());
        // No readings for the request hands nothing over.
        if (rs.IsEOF())
            return;
        // The readings go as the heart station keeps them, each with one blank after it.
        auto reading = [&](const char *field) { return rs[QLatin1String(field)].text() + u' '; };
        const ChartHeaderBoxes &h = m_header;
        const QString resultDate = cell(r, kHeartResultDate);
        // The doctors come from the value labels RowClick filled, not from row r's cells.
        const QString attending = lblHEart[Attending]->text(), cardiologist = lblHEart[Cardiologist]->text();
        // ECG sends 21 values: ten readings, the chart's patient, ID and age, the row's result
        // date, ExamTime, room, both doctors, then ResidentID, bp and WT. Pulmonary sends 12
        // values, with the third left blank.
        if (kind == QLatin1String("E"))
            HandOverEcgResult(gCurrentChart.admission, {reading("rhythm"), reading("atrial"), reading("ventric"), reading("pwave"), reading("pr_inter"),
                               reading("qrs"), reading("st_seg"), reading("twave"), reading("qt_inter"), reading("interpret"),
                               h.txtPatient->text(), h.txtId->text(), h.txtAge->text(), resultDate, reading("ExamTime"),
                               h.txtRoom->text(), attending, cardiologist, reading("ResidentID"), reading("bp"), reading("WT")});
        else
            HandOverPulmonaryResult(gCurrentChart.admission, {h.txtPatient->text(), h.txtAge->text(), QString(), h.txtRoom->text(), h.txtSex->text(),
                                     attending, reading("Transtime"), reading("Height"), resultDate, reading("result"),
                                     cardiologist, h.txtId->text()});
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void HeartStationPage::ButtonClick(int index)
{
    try {
        if (index == 1) {
            Get_HeartResults();
        } else {
            const int r = mshflexHeart->Row();
            const ChartHeaderBoxes &h = m_header;
            // The hospital and patient addresses come from globals, the patient details from the
            // chart's header boxes, and both doctors from the value labels.
            const HeartPrintHeader header{gAddress1,          h.txtPatient->text(), gChartPatientAddress,
                                          h.txtAge->text(),   h.txtSex->text(),     h.txtRoom->text(),
                                          lblHEart[Attending]->text(), lblHEart[Cardiologist]->text()};
            const QString form = cell(r, kForm);
            const QString request = cell(r, kHeartRequest).trimmed();
            // A blank Form cell marks a package. PrintPackageExamResults reads its exams, prints
            // them one by one and shows its own errors.
            if (form.isEmpty())
                PrintPackageExamResults(h.txtId->text(), request, header);
            else
                PrintHeartForm(form, request, HeartPrintPath::View, header,
                               clientRules().printsRenalHeartForm && cell(1, kKind) != QLatin1String("D11"));
        }
        // Switching View off after each successful run means a new pick is needed before printing
        // again.
        cmdExitResultE[2]->setEnabled(false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void HeartStationPage::Clear()
{
    // The grid is emptied, set back to two rows and given the column table again, so it looks as
    // it does with an empty list.
    mshflexHeart->Clear();
    mshflexHeart->setRows(2);
    ListColumns().apply(*mshflexHeart);
    for (int i = Request; i <= Cardiologist; ++i)
        lblHEart[i]->clear();
    cmdExitResultE[2]->setEnabled(false);
}

} // namespace results
