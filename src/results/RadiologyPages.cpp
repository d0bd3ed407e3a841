/*
 * Builds three identical result pages on sub-tabs 0 to 2, one per radiology section from
 * radiologySection(page), and answers their grids and buttons. Each page has a list grid, a
 * read-only interpretation box, detail labels, and Refresh and View buttons, kept in m_pages. All
 * pages' labels live in the shared lblXrayInfo and lblHead arrays at indexes each section
 * supplies. Refresh loads the list; a row click fills the details and interpretation and turns
 * View on. View previews the printout through ChartPrintSource and turns itself off.
 */
#include "results/RadiologyPages.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Widgets.h"
#include "results/RadiologyData.h"
#include "results/RadiologyPrint.h"
#include "results/RadiologySections.h"
#include "results/ResultList.h"
#include "results/ResultPreview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

namespace {

// Keys by which cells of the list are read through ListColumns; they must stay equal to the
// table's entries.
const char *const kTransNo = "TRANS. NO";
const char *const kExamName = "EXAM. NAME";
const char *const kTransDate = "TRANS. DATE";
const char *const kResultDate = "RESULT DATE";
const char *const kLastName = "DR. LASTNAME";
const char *const kFirstName = "DR. FIRSTNAME";
const char *const kMiddleName = "Dr. MiddleName";

// The order indexes a section's label pairs and the captions and placeOf arrays in build, so all
// three must keep it.
enum Detail { TransNo, TransDate, ResultDate, ExamName, Films, Reader };

// The radiology department keeps an interpretation as plain text or as HTML.
void showInterpretation(QTextEdit &box, const QString &text)
{
    if (Qt::mightBeRichText(text))
        box.setHtml(text);
    else
        box.setPlainText(text);
}

} // namespace

// Built once and shared by every page's grid; column 0 has no key.
const ui::ColumnTable &RadiologyPages::ListColumns()
{
    // Widths are what each column gets beyond column 0's.
    static const ui::ColumnTable table{
        {"", QStringLiteral(" "), 0, {}},
        {kTransNo, QStringLiteral("Trans. No "), 1000, Qt::AlignLeft},
        {kExamName, QStringLiteral("Exam. Name               "), 3000, Qt::AlignLeft},
        {kTransDate, QStringLiteral("Trans. Date        "), 2000, Qt::AlignLeft},
        {kResultDate, QStringLiteral("Result Date       "), 2000, Qt::AlignLeft},
        {kLastName, QStringLiteral("DR. Lastname "), 1500, Qt::AlignLeft},
        {kFirstName, QStringLiteral("DR. Firstname "), 1500, Qt::AlignLeft},
        {kMiddleName, QStringLiteral("DR. Middlename "), 1500, Qt::AlignLeft},
        {"Interpretation", QStringLiteral("Interpretation"), 1500, Qt::AlignLeft},
    };
    return table;
}

// Each page's grid, box and button array go into m_pages, then into the named members for outside
// use.
RadiologyPages::RadiologyPages(QTabWidget &tabs, const ChartHeaderBoxes &header) : QObject(&tabs), m_header(header)
{
    for (int page = 0; page < 3; ++page)
        build(tabs, page);
    mshflexXray = m_pages[0].grid;
    mshflexUltra = m_pages[1].grid;
    mshflexCT = m_pages[2].grid;
    txtXrayInterp = m_pages[0].box;
    txtUltraInterp = m_pages[1].box;
    txtCTInterp = m_pages[2].box;
}

void RadiologyPages::build(QTabWidget &tabs, int page)
{
    const RadiologySection &s = radiologySection(page);
    QWidget *owner = tabs.widget(page);
    // Stores the label in slot i of the shared array and names it name_i, so the index a section
    // supplies is both its place and its name.
    auto makeLabel = [](QLabel **slot, int i, const char *name, const QString &text, QWidget *parent) {
        slot[i] = new QLabel(text, parent);
        slot[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        return slot[i];
    };

    auto *grid = new ui::FlexGrid(owner);
    grid->setObjectName(QLatin1String(s.grid));
    grid->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    ListColumns().apply(*grid);
    auto *frame = new QGroupBox(owner);
    frame->setObjectName(QLatin1String(s.frame));
    QTextEdit *box = ui::memo(frame, s.box);
    box->setReadOnly(true);
    (new QVBoxLayout(frame))->addWidget(box);
    (page == 0 ? fraXray : page == 1 ? fraUltra : fraCT) = frame;

    auto *details = new QGridLayout;
    const char *captions[] = {"Trans. No.", "Trans.Date", "Result Date", "Exam Name", "No. of Films", s.readerCaption};
    // First line: number, result date, reader; second: transaction date, exam, films.
    const int placeOf[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int d = 0; d < 6; ++d) {
        QLabel *caption = makeLabel(lblXrayInfo, s.labels[d][0], "lblXrayInfo", QLatin1String(captions[d]), owner);
        QLabel *value = makeLabel(lblXrayInfo, s.labels[d][1], "lblXrayInfo", QString(), owner);
        value->setMinimumWidth(120);
        details->addWidget(caption, placeOf[d][0], placeOf[d][1] * 2);
        details->addWidget(value, placeOf[d][0], placeOf[d][1] * 2 + 1);
    }
    details->setColumnStretch(5, 1);

    // Only slots 0 and 2 of the page's array are created, and ButtonClick's index is the slot
    // number.
    QPushButton **buttons = page == 0 ? cmdResultX : page == 1 ? cmdResultU : cmdCTExit;
    buttons[0] = ui::button(owner, qPrintable(QStringLiteral("%1_0").arg(QLatin1String(s.buttons))), QStringLiteral("Refresh"));
    buttons[2] = ui::button(owner, qPrintable(QStringLiteral("%1_2").arg(QLatin1String(s.buttons))), QStringLiteral("View"));
    buttons[2]->setEnabled(false);
    auto *row = new QHBoxLayout;
    row->addLayout(details, 1);
    row->addWidget(buttons[0], 0, Qt::AlignBottom);
    row->addWidget(buttons[2], 0, Qt::AlignBottom);

    auto *lists = new QGridLayout;
    lists->addWidget(makeLabel(lblHead, s.listHead, "lblHead", QStringLiteral("List of Examinations"), owner), 0, 0);
    lists->addWidget(makeLabel(lblHead, s.interpretationHead, "lblHead", QStringLiteral("Interpretation"), owner), 0, 1);
    lists->addWidget(grid, 1, 0);
    lists->addWidget(frame, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);

    auto *layout = new QVBoxLayout(owner);
    layout->addLayout(lists, 1);
    layout->addLayout(row);

    // page is captured by value, so each lambda stays tied to its own page.
    m_pages[page] = {grid, box, buttons};
    connect(grid, &ui::FlexGrid::Click, this, [this, page] { RowClick(page); });
    connect(buttons[0], &QPushButton::clicked, this, [this, page] { ButtonClick(page, 0); });
    connect(buttons[2], &QPushButton::clicked, this, [this, page] { ButtonClick(page, 2); });
}

void RadiologyPages::load(int page)
{
    const RadiologySection &s = radiologySection(page);
    // Refreshing page 0 empties the detail values of all three sections; refreshing another page
    // leaves the labels alone and clears only its box.
    if (page == 0)
        for (int other = 0; other < 3; ++other)
            for (const auto &label : radiologySection(other).labels)
                lblXrayInfo[label[1]]->clear();
    m_pages[page].box->clear();
    db::Recordset rs = ReadRadiologyResults(s, m_header.txtId->text());
    if (s.middleName)
        LoadResultList(*m_pages[page].grid, ListColumns(), rs);
    else
        LoadResultList(*m_pages[page].grid, ListColumns(), rs, {kMiddleName});
}

// Films is not in the list, so its value stays as last shown.
void RadiologyPages::emptyDetails(int page)
{
    const RadiologySection &s = radiologySection(page);
    for (Detail d : {TransNo, TransDate, ResultDate, ExamName, Reader})
        lblXrayInfo[s.labels[d][1]]->clear();
    m_pages[page].box->clear();
}

void RadiologyPages::RowClick(int page)
{
    const RadiologySection &s = radiologySection(page);
    const Page &p = m_pages[page];
    emptyDetails(page);
    // An empty list turns View off and leaves the details empty.
    if (IsEmptyResultList(*p.grid)) {
        p.buttons[2]->setEnabled(false);
        return;
    }
    const int r = p.grid->Row();
    const ui::ColumnTable &columns = ListColumns();
    auto cell = [&](const char *key) { return columns.text(*p.grid, r, key); };
    lblXrayInfo[s.labels[TransNo][1]]->setText(cell(kTransNo));
    lblXrayInfo[s.labels[TransDate][1]]->setText(cell(kTransDate));
    lblXrayInfo[s.labels[ResultDate][1]]->setText(cell(kResultDate));
    lblXrayInfo[s.labels[ExamName][1]]->setText(cell(kExamName));
    // The reader shows as "Last , First Middle".
    lblXrayInfo[s.labels[Reader][1]]->setText(cell(kLastName) + QStringLiteral(" , ") + cell(kFirstName) + u' ' + cell(kMiddleName));
    // A failed read is shown and returns before View is turned on; when no interpretation is found
    // the box stays empty.
    try {
        if (const auto text = ReadRadiologyInterpretation(s, cell(kTransNo), m_header.txtId->text()))
            showInterpretation(*p.box, *text);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    p.buttons[2]->setEnabled(true);
}

// Row values are read now, but the header boxes are held as pointers and read only when the record
// is built. In the record (counting from 0) the X-ray number sits at places 8 and 15 and the room
// at 9, the place WriteRadiologyPrintBuffer may overwrite; place 20 is empty.
RadiologyPrintSource RadiologyPages::ChartPrintSource(int page) const
{
    const ui::FlexGrid &grid = *m_pages[page].grid;
    const int r = grid.Row();
    const ui::ColumnTable &columns = ListColumns();
    auto cell = [&](const char *key) { return columns.text(grid, r, key); };
    const ChartHeaderBoxes h = m_header;
    const QString examName = cell(kExamName), transDate = cell(kTransDate);
    const QString doctor = cell(kLastName) + QStringLiteral(", ") + cell(kFirstName) + u' ' + cell(kMiddleName);
    const QString nurse = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    const QString address = gChartPatientAddress; // the chart's baby, not the ward list's
    return {cell(kTransNo).trimmed(), h.txtId->text(), [=](const RadiologyResult &res) {
                return RadiologyPrintRecord{h.txtPatient->text(), h.txtPno->text(), h.txtDoctor2->text(), examName,
                                            h.txtStatus->text(), h.txtAge->text(), h.txtSex->text(), h.txtId->text(),
                                            res.XrayNum, h.txtRoom->text(), transDate, res.Interpretation, doctor, address,
                                            res.TelNum, res.XrayNum, res.ControlNum, nurse, res.Radiologist2, res.Remarks,
                                            QString(), res.RadCode.trimmed(), res.Radiologist3, res.Radiologist4};
            }};
}

void RadiologyPages::ButtonClick(int page, int index)
{
    QPushButton *view = m_pages[page].buttons[2];
    try {
        const bool printAllowed = ResultPrintAllowed();
        if (index == 0) {
            load(page);
            return;
        }
        // After a preview View goes off until another row click; a thrown error leaves it as it
        // was.
        PrintRadiologyResult(radiologySection(page), ChartPrintSource(page), RadiologyOutput::Preview, printAllowed);
        view->setEnabled(false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Unlike load, clearing a page clears only its own detail labels, all of them including films, and
// turns View off.
void RadiologyPages::Clear()
{
    for (int page = 0; page < 3; ++page) {
        const Page &p = m_pages[page];
        p.grid->Clear();
        p.grid->setRows(2);
        ListColumns().apply(*p.grid);
        p.box->clear();
        p.buttons[2]->setEnabled(false);
        for (const auto &label : radiologySection(page).labels)
            lblXrayInfo[label[1]]->clear();
    }
}

} // namespace results
