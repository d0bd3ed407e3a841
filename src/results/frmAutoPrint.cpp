/*
 * Lists the station's verified laboratory, X-ray, CT and ultrasound results that are waiting to be
 * printed, one tab each, and prints them one row at a time or a whole tab at once. The constructor
 * builds the four tabs. exec loads every list first, and ShowTabsWithResults then enables only the
 * tabs with rows, or closes the dialog when none has any. The laboratory rows go through the
 * external result viewer (PrintLabResult) and the radiology rows through the radiology print
 * (PrintRadiologyRow). A printed row is marked printed, so the reload after each print drops it.
 * m_hasRows is shared by loading, enabling and PrintAll, and m_printingAll is true only during the
 * laboratory loop of PrintAll.
 */
#include "results/frmAutoPrint.h"
#include "foundation/state/ClientRules.h"
#include "components/CurrentUser.h"
#include "components/requests/LabResultViewer.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "results/AutoPrintData.h"
#include "results/RadiologyPrint.h"
#include "results/RadiologySections.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace results {

namespace {

// The lists' columns by the fields of their procedures, whose names are the headings; the
// prints read the cells by key. Both lists begin alike but for their fourth column.
std::vector<ui::GridColumn> listColumns(const ui::GridColumn &fourth)
{
    constexpr ui::CellKind text = ui::CellKind::Text;
    // Positions 0 to 3 and 5 to 6 are shared by both tables, so any key other than the fourth
    // column's resolves in either of them.
    return {{"Selector", QString(), 300, {}},
            {"Patient", QString(), 3000, {}, text, "Patient Name"},
            {"Exam", QString(), 4000, {}},
            {"Verified", QString(), 2000, {}, text, "Date Verified"},
            fourth,
            {"Request", QString(), 1000, {}, text, "Request No."},
            {"Admission", QString(), 1000, {}, text, "Adm. No."}};
}

const ui::ColumnTable &labColumns()
{
    // A function-local static, built once on first use and shared by the list binding and the
    // prints. Its "Slip" key is what PrintLabResult reads as the charge slip.
    static const ui::ColumnTable table(listColumns({"Slip", QString(), 1000, {}, ui::CellKind::Text, "Charge Slip"}));
    return table;
}

const ui::ColumnTable &radiologyColumns()
{
    static const ui::ColumnTable table = [] {
        constexpr ui::CellKind text = ui::CellKind::Text;
        std::vector<ui::GridColumn> columns = listColumns({"ExamCode", QString(), 1000, {}, text, "Exam Code"});
        // The eight extra columns follow the shared seven, making fifteen in all. They exist only
        // to feed the fields of PrintRadiologyRow's print record.
        columns.insert(columns.end(), {{"HospNum", QString(), 1000, {}, text, "Hosp. No."},
                                       {"Room", QString(), 1000, {}},
                                       {"Sex", QString(), 1000, {}},
                                       {"Age", QString(), 1000, {}},
                                       {"Address", QString(), 1000, {}},
                                       {"CivilStatus", QString(), 1000, {}, text, "Civil Status"},
                                       {"Attending", QString(), 1000, {}, text, "Attending Doctor"},
                                       {"ResultDoctor", QString(), 1000, {}, text, "Result Doctor"}});
        return ui::ColumnTable(std::move(columns));
    }();
    return table;
}

const ui::ColumnTable &columnsOfTab(int tab)
{
    // Tab 0 gets the laboratory table and any other tab gets the one radiology table, so tabs 1 to
    // 3 share the same layout.
    return tab == 0 ? labColumns() : radiologyColumns();
}

const char *const kDepartment[] = {"LB", "XR", "CT", "US"};

// The chart's radiology page of a kind: its section carries the titles and codes.
const RadiologySection &sectionOfKind(int kind)
{
    // Kind 1 maps to section 0, kind 2 to section 2, and anything else (kind 3) to section 1. For
    // example, ultrasound (kind 3) prints with section 1's titles and codes.
    return radiologySection(kind == 1 ? 0 : kind == 2 ? 2 : 1);
}

// The hourglass for as long as it lives, whatever ends the action.
struct Hourglass {
    // A scoped guard. The destructor restores the cursor even when an exception leaves the scope,
    // and callers close its block before showing message boxes or reloading.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

QString verifiedDate(const QString &text)
{
    // Only the first 19 characters are reformatted, so anything the stored value carries after
    // them is dropped.
    return ui::reformatDate(text.left(19), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

} // namespace

frmAutoPrint::frmAutoPrint(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("Verified Results"));
    tabViewResults = new QTabWidget(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    // Tabs are added in index order, so a tab's position in tabViewResults equals the index used
    // by m_hasRows, grid(), status(), progress() and printTagged(): 0 is laboratory and 1 to 3 are
    // the radiology kinds.
    for (int tab = 0; tab < 4; ++tab)
        buildTab(tab);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(tabViewResults);
    // The laboratory columns' widths add up to 12300, so 13000 leaves a little room around them.
    resize(ui::twipsToPixelsX(13000, this), ui::twipsToPixelsY(6000, this)); // the laboratory list whole
}

void frmAutoPrint::buildTab(int tab)
{
    static const char *const captions[] = {"Laboratory", "Xray", "CT-Scan", "Ultrasound"};
    // For each tab: index 0 is the label, 1 the progress bar, 2 to 4 the three buttons in the
    // order of `texts`, and 5 the grid.
    static const char *const names[4][6] = {
        {"lblStatus", "pbarPrint", "cmdPrint", "cmdAll", "cmdClose", "grdResults"},
        {"lblXray", "pbarXray", "cmdPrintTag", "cmdXrayPrintAll", "cmdXrayExit", "mshflexRadiology_0"},
        {"lblCT", "pbarCT", "cmdPrintCT", "cmdPrintAllCT", "cmdCTExit", "mshflexRadiology_1"},
        {"lblUltra", "pbarUltra", "cmdPrintUltra", "cmdPrintAllUltra", "cmdUltraExit", "mshflexRadiology_2"},
    };
    auto *page = new QWidget;
    tabViewResults->addTab(page, QLatin1String(captions[tab]));
    auto *frame = new QGroupBox(tab == 0 ? QStringLiteral("Patients with Results") : QStringLiteral("List of Patients With Results"), page);
    auto *g = new ui::FlexGrid(frame);
    g->setObjectName(QLatin1String(names[tab][5]));
    g->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    auto *label = new QLabel(page);
    label->setObjectName(QLatin1String(names[tab][0]));
    label->hide();
    auto *bar = new QProgressBar(page);
    bar->setObjectName(QLatin1String(names[tab][1]));
    bar->hide();
    QPushButton *buttons[3];
    const QString texts[] = {QStringLiteral("&Print Tagged"), QStringLiteral("Print &All"), QStringLiteral("&Close")};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(texts[i], page);
        buttons[i]->setObjectName(QLatin1String(names[tab][2 + i]));
    }
    // "Print Tagged" stays off until the grid reports a pick (see the Picked connection below),
    // and it is turned off again after each tagged print.
    buttons[0]->setEnabled(false);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(g);
    auto *row = new QHBoxLayout;
    row->addWidget(label, 1);
    row->addWidget(bar, 1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addLayout(row);

    if (tab == 0) {
        grdResults = g, lblStatus = label, pbarPrint = bar;
        cmdPrint = buttons[0], cmdAll = buttons[1], cmdClose = buttons[2];
        connect(cmdPrint, &QPushButton::clicked, this, &frmAutoPrint::PrintTaggedLab);
    } else {
        mshflexRadiology[tab - 1] = g;
        (tab == 1 ? lblXray : tab == 2 ? lblCT : lblUltra) = label;
        (tab == 1 ? pbarXray : tab == 2 ? pbarCT : pbarUltra) = bar;
        (tab == 1 ? cmdPrintTag : tab == 2 ? cmdPrintCT : cmdPrintUltra) = buttons[0];
        (tab == 1 ? cmdXrayPrintAll : tab == 2 ? cmdPrintAllCT : cmdPrintAllUltra) = buttons[1];
        (tab == 1 ? cmdXrayExit : tab == 2 ? cmdCTExit : cmdUltraExit) = buttons[2];
        // The tab is captured by value, so each radiology button prints its own kind.
        connect(buttons[0], &QPushButton::clicked, this, [this, tab] { PrintTaggedRadiology(tab); });
    }
    connect(g, &ui::FlexGrid::Picked, buttons[0], [b = buttons[0]] { b->setEnabled(true); });
    connect(buttons[1], &QPushButton::clicked, this, [this, tab] { PrintAll(tab); });
    connect(buttons[2], &QPushButton::clicked, this, &QDialog::reject);
}

int frmAutoPrint::exec()
{
    // Loading can already reject the dialog through ShowTabsWithResults. m_closed then keeps exec
    // from entering the event loop and showing an empty window.
    LoadAllLists();
    if (m_closed)
        return Rejected;
    return ui::Dialog::exec();
}

ui::FlexGrid &frmAutoPrint::grid(int tab) const
{
    // Callers must pass a tab from 0 to 3. Radiology tabs index mshflexRadiology from 0, hence tab
    // - 1.
    return tab == 0 ? *grdResults : *mshflexRadiology[tab - 1];
}

QLabel &frmAutoPrint::status(int tab) const
{
    return *(tab == 0 ? lblStatus : tab == 1 ? lblXray : tab == 2 ? lblCT : lblUltra);
}

QProgressBar &frmAutoPrint::progress(int tab) const
{
    return *(tab == 0 ? pbarPrint : tab == 1 ? pbarXray : tab == 2 ? pbarCT : pbarUltra);
}

QPushButton &frmAutoPrint::printTagged(int tab) const
{
    return *(tab == 0 ? cmdPrint : tab == 1 ? cmdPrintTag : tab == 2 ? cmdPrintCT : cmdPrintUltra);
}

namespace {

// The tab's grid bound to `rs`; whether it has rows.
bool bindList(ui::FlexGrid &g, const ui::ColumnTable &columns, const db::Recordset &rs)
{
    g.Clear();
    // A header row plus one blank row is set before the EOF test, so an empty recordset leaves a
    // blank grid without headings and returns false.
    g.setRows(2);
    if (rs.IsEOF())
        return false;
    columns.apply(g);
    // formatted as each row is first read: set before the rows come
    g.setColFormat(columns.col("Verified"), verifiedDate);
    g.setDataSource(rs);
    return true;
}

} // namespace

void frmAutoPrint::LoadLabList()
{
    m_hasRows[0] = bindList(*grdResults, labColumns(), ReadLabAutoPrint(gStationCode));
    tabViewResults->setTabEnabled(0, m_hasRows[0]);
}

void frmAutoPrint::LoadRadiologyList(int kind)
{
    // The kind doubles as the tab index in m_hasRows and tabViewResults, because tabs 1 to 3 were
    // built in kind order.
    m_hasRows[kind] = bindList(*mshflexRadiology[kind - 1], radiologyColumns(), ReadRadiologyAutoPrint(gStationCode, kind));
    tabViewResults->setTabEnabled(kind, m_hasRows[kind]);
}

void frmAutoPrint::LoadAllLists()
{
    // A throw stops the remaining loads. The tabs not yet reached keep their earlier grid and
    // m_hasRows, which is false on the first load.
    try {
        LoadLabList();
        for (int kind = 1; kind <= 3; ++kind)
            LoadRadiologyList(kind);
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // the lists loaded so far are offered
    }
    // This runs after an error as well, so the tabs that did load are still enabled and one of
    // them is selected.
    ShowTabsWithResults();
}

bool frmAutoPrint::ShowTabsWithResults()
{
    int first = -1;
    // Example: laboratory empty, X-ray with rows, CT with rows. Tabs 1 and 2 are enabled and tab 1
    // is selected.
    for (int tab = 0; tab < 4; ++tab) {
        tabViewResults->setTabEnabled(tab, m_hasRows[tab]);
        if (m_hasRows[tab] && first < 0)
            first = tab;
    }
    if (first < 0) {
        ui::MsgBox(QStringLiteral("No results are available for printing."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        // Set before reject so that exec, when loading runs from there, returns Rejected instead
        // of showing the dialog. When this runs after a print, reject closes the open dialog.
        m_closed = true;
        reject();
        return false;
    }
    tabViewResults->setCurrentIndex(first);
    return true;
}

bool frmAutoPrint::PrintLabResult()
{
    // A missing viewer throws, so the failure reaches the caller's trap and no row is marked.
    auto *viewer = dynamic_cast<components::clsLabResultViewer *>(gLabResultViewer);
    if (!viewer)
        throw db::DbError(db::DbError::General, QStringLiteral("The laboratory result viewer (Sorbeth.Labresultviewer) is not running."));
    const ui::FlexGrid &g = *grdResults;
    // The grid's current row: the picked row for "Print Tagged", or the row PrintAll has just set.
    const int row = g.Row();
    viewer->sqlconnection = &SharedConnection();
    const ui::ColumnTable &c = labColumns();
    viewer->RequestNum = c.text(g, row, "Request").trimmed();
    viewer->IDNumber = c.text(g, row, "Admission");
    viewer->UserID = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    viewer->CSNumber = c.text(g, row, "Slip");
    // the header is the row's admission's, never a patient left from the chart
    viewer->HospitalNumber.clear();
    viewer->RoomNumber.clear();
    viewer->Patientname = c.text(g, row, "Patient").trimmed();
    viewer->Age.clear();
    viewer->Sex.clear();
    viewer->Status.clear();
    // Only a tagged print under the client rule opens the viewer for review (ViewMode 0, no
    // AutoPrint). For example, "Print All" sets m_printingAll, so every row auto-prints in
    // ViewMode 1.
    const bool tagged = clientRules().previewsTaggedResults && !m_printingAll;
    viewer->AutoPrint = !tagged;
    viewer->ViewMode = tagged ? 0 : 1;
    viewer->PrintAllowed = true; // the station's print run, not a chart preview: what the chart last set does not carry over
    const bool printed = viewer->Show_Results();
    // a viewer closed without printing leaves the result waiting
    if (printed)
        MarkResultPrinted(c.text(g, row, "Admission"), c.text(g, row, "Request"), QStringLiteral("LB"));
    return printed;
}

bool frmAutoPrint::PrintRadiologyRow(int kind)
{
    const ui::FlexGrid &g = *mshflexRadiology[kind - 1];
    const int row = g.Row();
    // The lambda reads trimmed cells of this row and is captured by reference in source.record, so
    // the record can be built only while this call is running.
    auto col = [&](const char *key) { return radiologyColumns().text(g, row, key).trimmed(); };
    RadiologyPrintSource source;
    source.requestNum = col("Request");
    source.admission = col("Admission");
    source.record = [&](const RadiologyResult &r) {
        // The current user's employee code, or empty when no user is set.
        const QString nurse = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
        return RadiologyPrintRecord{col("Patient"),  col("HospNum"), col("Attending"), col("Exam"),  col("CivilStatus"),
                                    col("Age"), col("Sex"), col("Admission"),  r.XrayNum.trimmed(), col("Room"),
                                    col("Verified"), r.Interpretation, col("ResultDoctor"), col("Address"),
                                    r.TelNum.trimmed(), r.XrayNum, r.ControlNum, nurse,
                                    r.Radiologist2.trimmed(), r.Remarks.trimmed(), QString(), r.RadCode.trimmed(),
                                    r.Radiologist3.trimmed(), r.Radiologist4.trimmed()};
    };
    const RadiologySection &section = sectionOfKind(kind);
    // a request whose result has not come stays listed: marking it would lose it; one the
    // spooler refused never comes back here (its refusal is thrown in CUPS's words)
    if (!PrintRadiologyResult(section, source, RadiologyOutput::Print, true).outcome)
        return false;
    MarkResultPrinted(source.admission, source.requestNum, QLatin1String(section.departmentCode));
    return true;
}

// The inner block restores the cursor before the reload. m_printingAll is cleared so the client
// rule decides between review and auto-print, and the boolean result is not used.
void frmAutoPrint::PrintTaggedLab()
{
    {
        Hourglass wait;
        m_printingAll = false;
        try {
            PrintLabResult();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    }
    cmdPrint->setEnabled(false);
    // Every tab is reloaded, so printing the last waiting result makes ShowTabsWithResults close
    // the dialog.
    LoadAllLists();
}

void frmAutoPrint::PrintTaggedRadiology(int kind)
{
    const ui::FlexGrid &g = *mshflexRadiology[kind - 1];
    // The exam is read before printing, because the reload afterwards replaces the rows.
    const QString exam = radiologyColumns().text(g, g.Row(), "Exam").trimmed();
    // Starts true so that a thrown error shows only the error notice, not the "not yet available"
    // message as well.
    bool printed = true;
    {
        Hourglass wait;
        try {
            printed = PrintRadiologyRow(kind);
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    }
    printTagged(kind).setEnabled(false);
    if (!printed)
        ui::MsgBox(QStringLiteral("The result of %1 (%2) is not yet available: it stays in the list.")
                       .arg(exam.isEmpty() ? QStringLiteral("the exam") : exam, radiologyColumns().text(g, g.Row(), "Request").trimmed()),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    try {
        // Only this kind is reloaded and ShowTabsWithResults is not called, so the dialog stays
        // open even when every list is empty.
        LoadRadiologyList(kind);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmAutoPrint::PrintAll(int tab)
{
    ui::FlexGrid &g = grid(tab);
    // an emptied tab has nothing to print
    if (!m_hasRows[tab])
        return;
    // Rows minus the header row. Example: a grid of 4 rows prints rows 1 to 3, and the bar runs
    // from 0 to 3.
    const int count = g.Rows() - 1;
    QLabel &label = status(tab);
    QProgressBar &bar = progress(tab);
    QStringList missing;
    {
        Hourglass wait;
        label.show();
        bar.show();
        bar.setRange(0, count);
        bar.setValue(0);
        // True only for the laboratory tab, and reset before the cursor block ends. Each row's
        // error is caught inside the loop, so this reset is always reached.
        m_printingAll = tab == 0;
        for (int i = 1; i <= count; ++i) {
            // The print methods read g.Row(), so the current row is moved before each print.
            g.setRow(i);
            const ui::ColumnTable &c = columnsOfTab(tab);
            label.setText((tab == 0 ? QStringLiteral("  Printing : ") : QStringLiteral("Printing : ")) + u' ' + c.text(g, i, "Patient")
                          + QStringLiteral("'s ") + c.text(g, i, "Exam") + QStringLiteral(" result."));
            bar.setValue(i);
            try {
                // A radiology row with no result yet is collected in `missing` for one message
                // after the loop, instead of one message per row.
                if (tab == 0)
                    PrintLabResult();
                else if (!PrintRadiologyRow(tab))
                    missing << QStringLiteral("%1 of %2 (%3)")
                                   .arg(c.text(g, i, "Exam").trimmed().isEmpty() ? QStringLiteral("The exam")
                                                                                 : c.text(g, i, "Exam").trimmed(),
                                        c.text(g, i, "Patient").trimmed(), c.text(g, i, "Request").trimmed());
            } catch (const std::exception &e) {
                ShowErrorNotice(e); // the next result is printed all the same
            }
        }
        m_printingAll = false;
        label.hide();
        bar.hide();
    }
    if (!missing.isEmpty())
        ui::MsgBox(QStringLiteral("These results are not yet available and stay in the list:\r\n") + missing.join(QStringLiteral("\r\n")),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    // All tabs are reloaded, which may close the dialog when nothing is left to print.
    LoadAllLists();
}

} // namespace results
