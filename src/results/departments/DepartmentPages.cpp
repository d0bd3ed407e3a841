/*
 * Builds and drives the department result pages in sub-tabs 5 to 8: rehabilitation, nuclear,
 * pulmonary and neurology. Each page's grid takes its layout from a static column table for that
 * department. load reads the results through ReadDepartmentResults and fills the grid with
 * LoadResultList, and a row click copies the current row's cells into the page's detail labels or
 * boxes. Refresh wraps load with the error notice, the View buttons preview reports from the
 * current row, and Clear returns every grid to its empty layout. Arrays indexed by int(d) follow
 * the order rehabilitation, nuclear, pulmonary, neurology.
 */
#include "results/departments/DepartmentPages.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Widgets.h"
#include "results/ResultList.h"
#include "results/ResultPreview.h"
#include "results/departments/DepartmentData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

namespace {

// Key of the pulmonary list's extra column. It holds the form type that PulmonaryView compares
// with "A"; load may skip it and always hides it.
const char *const kFormType = "FormType";

// Shared by the nuclear and pulmonary lists. Column 0 has no key and no extra width, so
// LoadResultList leaves it empty at one twip.
std::vector<ui::GridColumn> interpretedColumns()
{
    return {{"", QStringLiteral(" "), 0, {}},
            {"TRANS. NO.", QStringLiteral("Trans. No "), 1000, Qt::AlignLeft},
            {"EXAM. NAME", QStringLiteral("Exam. Name               "), 3000, Qt::AlignLeft},
            {"TRANS. DATE", QStringLiteral("Trans. Date        "), 2000, Qt::AlignLeft},
            {"RESULT DATE", QStringLiteral("Result Date       "), 2000, Qt::AlignLeft},
            {"DR. LASTNAME", QStringLiteral("DR. Lastname "), 1500, Qt::AlignLeft},
            {"DR. FIRSTNAME", QStringLiteral("DR. Firstname "), 1500, Qt::AlignLeft},
            {"Dr. MiddleName", QStringLiteral("DR. Middlename "), 1500, Qt::AlignLeft},
            {"Interpretation", QStringLiteral("Interpretation"), 1500, Qt::AlignLeft}};
}

std::vector<ui::GridColumn> pulmonaryColumns()
{
    std::vector<ui::GridColumn> columns = interpretedColumns();
    // The form type column becomes the last column, with no heading and no width beyond column
    // 0's.
    columns.push_back({kFormType, QString(), 0, Qt::AlignLeft});
    return columns;
}

QLabel *namedLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Each table is built once, on the first call, and is then shared by the layout, the loads and
// every cell lookup; the table is picked by int(d).
const ui::ColumnTable &DepartmentPages::ListColumns(Department d)
{
    // Widths are what each column gets beyond column 0's.
    static const ui::ColumnTable rehabilitation{
        {"", QStringLiteral(" "), 0, {}},
        {"REF. NO", QStringLiteral("REF. NO "), 1000, Qt::AlignLeft},
        {"REQ. NO", QStringLiteral("REQ. NO "), 1000, Qt::AlignLeft},
        {"EXAM. NAME", QStringLiteral("EXAM. NAME "), 2500, Qt::AlignLeft},
        {"RESULT DATE", QStringLiteral("RESULT DATE "), 1200, Qt::AlignLeft},
        {"result", QStringLiteral("RESULT "), 2000, Qt::AlignLeft},
        {"INITIALEVALUATION", QStringLiteral("INITIALEVALUATION "), 2000, Qt::AlignLeft},
        {"Endorsement", QStringLiteral("ENDORSEMENT "), 2000, Qt::AlignLeft},
    };
    static const ui::ColumnTable nuclear(interpretedColumns());
    static const ui::ColumnTable pulmonary(pulmonaryColumns());
    static const ui::ColumnTable neurology{
        {"", QStringLiteral(" "), 0, {}},
        {"Code", QStringLiteral("Exam. No  "), 1000, Qt::AlignLeft},
        {"Description", QStringLiteral("Exam. Name               "), 3000, Qt::AlignLeft},
        {"Request Date/Time", QStringLiteral("Trans. Date        "), 2000, Qt::AlignLeft},
        {"Charge Slip", QStringLiteral("Charge Slip"), 1000, Qt::AlignLeft},
        {"Request No.", QStringLiteral("Request No."), 1000, Qt::AlignLeft},
        {"Section", QStringLiteral("Section"), 1000, Qt::AlignLeft},
        {"File Number", QStringLiteral("File Number"), 1000, Qt::AlignLeft},
    };
    const ui::ColumnTable *tables[] = {&rehabilitation, &nuclear, &pulmonary, &neurology};
    return *tables[int(d)];
}

// The tab widget becomes this object's QObject parent. The header struct holds pointers, so the
// pages read the same header boxes the chart shows.
DepartmentPages::DepartmentPages(QTabWidget &tabs, const ChartHeaderBoxes &header) : QObject(&tabs), m_header(header)
{
    // Sub-tabs 5 to 8 must already exist in `tabs`. All four pages are built before the loop
    // below, because the loop needs every grid.
    buildRehabilitation(tabs.widget(5));
    buildInterpreted(tabs.widget(6), Department::Nuclear);
    buildInterpreted(tabs.widget(7), Department::Pulmonary);
    buildNeurology(tabs.widget(8));
    for (Department d : {Department::Rehabilitation, Department::Nuclear, Department::Pulmonary, Department::Neurology}) {
        ui::FlexGrid *g = grid(d);
        g->setSelectionMode(ui::FlexGrid::Selection::ByRow);
        // The empty grid takes its column layout now, as Clear does again later.
        ListColumns(d).apply(*g);
        // Every click refills the page's details from the grid's current row.
        connect(g, &ui::FlexGrid::Click, this, [this, d] { RowClick(d); });
    }
}

void DepartmentPages::buildRehabilitation(QWidget *page)
{
    lblPT = namedLabel(QStringLiteral("List of Examinations"), QStringLiteral("lblPT"), page);
    mshflexPT = new ui::FlexGrid(page);
    mshflexPT->setObjectName(QStringLiteral("mshflexPT"));
    auto *boxes = new QHBoxLayout;
    const char *captions[] = {"Result", "Initial Evaluation", "Endorsement"};
    for (int i = 0; i < 3; ++i) {
        fraPT[i] = new QGroupBox(QLatin1String(captions[i]), page);
        fraPT[i]->setObjectName(QStringLiteral("fraPT_%1").arg(i));
        // The three boxes are read-only and are filled by RowClick from the result,
        // initial-evaluation and endorsement columns, by the same index.
        txtPT[i] = ui::memo(fraPT[i], QStringLiteral("txtPT_%1").arg(i).toLatin1().constData());
        txtPT[i]->setReadOnly(true);
        (new QVBoxLayout(fraPT[i]))->addWidget(txtPT[i]);
        boxes->addWidget(fraPT[i]);
    }
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(lblPT);
    // With stretch 3 to 2, the list gets three fifths of the page height and the boxes two fifths.
    layout->addWidget(mshflexPT, 3);
    layout->addLayout(boxes, 2);
}

// Nuclear and pulmonary share this one path; the department chooses names, captions, the label
// array and the buttons.
void DepartmentPages::buildInterpreted(QWidget *page, Department d)
{
    const bool nuclear = d == Department::Nuclear;
    const QString prefix = nuclear ? QStringLiteral("lblNuclearInfo_") : QStringLiteral("lblPulmoInfo_");
    QLabel **info = nuclear ? lblNuclearInfo : lblPulmoInfo;
    const char *nuclearCaptions[] = {"Trans. No.", "Exam Name", "Trans. Date", "Attending Dr.", "Result Date"};
    const char *pulmoCaptions[] = {"Trans. No.", "Trans. Date", "Result Date", "Exam Name", "Doctor"};
    // The caption each value label stands beside: number, transaction date, result date, exam, doctor.
    const int nuclearBeside[] = {0, 2, 4, 1, 3};
    const int pulmoBeside[] = {0, 1, 2, 3, 4};
    auto *details = new QGridLayout;
    // Labels 0 to 4 are captions and 5 to 9 are the values RowClick writes, in the order number,
    // transaction date, result date, exam, doctor.
    for (int i = 0; i < 10; ++i)
        info[i] = namedLabel(i < 5 ? QLatin1String(nuclear ? nuclearCaptions[i] : pulmoCaptions[i]) : QString(),
                             prefix + QString::number(i), page);
    for (int i = 0; i < 5; ++i) {
        const int beside = nuclear ? nuclearBeside[i] : pulmoBeside[i];
        // The caption index `beside` places both labels: row beside % 3, column pair (beside / 3)
        // * 2. For nuclear i = 2, value 7 (result date) goes beside caption 4 "Result Date", at
        // row 1, columns 2 and 3. For nuclear i = 3, value 8 (exam) goes beside caption 1 "Exam
        // Name", at row 1, columns 0 and 1.
        details->addWidget(info[beside], beside % 3, (beside / 3) * 2);
        details->addWidget(info[i + 5], beside % 3, (beside / 3) * 2 + 1);
    }
    // Only the two value columns stretch, the right one twice as much; the caption columns keep
    // their natural width.
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 2);

    // lblHead slots are fixed per department: nuclear uses 7 for the list and 6 for the
    // interpretation, pulmonary uses 10 and 11. ShowPulmonaryPrinting hides slot 11.
    const int listHead = nuclear ? 7 : 10, interpretationHead = nuclear ? 6 : 11;
    lblHead[listHead] = namedLabel(QStringLiteral("List of Examinations"), QStringLiteral("lblHead_%1").arg(listHead), page);
    lblHead[interpretationHead] =
        namedLabel(QStringLiteral("Interpretation"), QStringLiteral("lblHead_%1").arg(interpretationHead), page);
    auto *g = new ui::FlexGrid(page);
    g->setObjectName(nuclear ? QStringLiteral("mshflexNuclear") : QStringLiteral("mshflexPulmo"));
    auto *frame = new QGroupBox(page);
    frame->setObjectName(nuclear ? QStringLiteral("fraInterpretation") : QStringLiteral("fraPulmo"));
    QTextEdit *box = ui::memo(frame, nuclear ? "txtNucInterp" : "txtPulmoInterpretation");
    box->setReadOnly(true);
    (new QVBoxLayout(frame))->addWidget(box);

    auto *lists = new QGridLayout;
    lists->addWidget(lblHead[listHead], 0, 0);
    lists->addWidget(lblHead[interpretationHead], 0, 1);
    lists->addWidget(g, 1, 0);
    lists->addWidget(frame, 1, 1);
    // The list and the interpretation share the page width 3 to 2.
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(details);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    // Nuclear gets only Refresh, and the early return skips the pulmonary members and View.
    if (nuclear) {
        mshflexNuclear = g;
        fraInterpretation = frame;
        txtNucInterp = box;
        cmdNuclear[0] = ui::button(page, "cmdNuclear_0", QStringLiteral("Refresh"));
        buttons->addWidget(cmdNuclear[0]);
        connect(cmdNuclear[0], &QPushButton::clicked, this, [this] { Refresh(Department::Nuclear); });
        return;
    }
    mshflexPulmo = g;
    fraPulmo = frame;
    txtPulmoInterpretation = box;
    // Kept so that ShowPulmonaryPrinting can drop the interpretation column's stretch later.
    m_pulmoLists = lists;
    cmdPulmo[2] = ui::button(page, "cmdPulmo_2", QStringLiteral("View"));
    // View starts hidden, and only ShowPulmonaryPrinting shows it.
    cmdPulmo[2]->setVisible(false);
    cmdPulmo[0] = ui::button(page, "cmdPulmo_0", QStringLiteral("Refresh"));
    buttons->addWidget(cmdPulmo[2]);
    buttons->addWidget(cmdPulmo[0]);
    connect(cmdPulmo[0], &QPushButton::clicked, this, [this] { Refresh(Department::Pulmonary); });
    connect(cmdPulmo[2], &QPushButton::clicked, this, &DepartmentPages::PulmonaryView);
}

void DepartmentPages::buildNeurology(QWidget *page)
{
    mshflexNeuro = new ui::FlexGrid(page);
    mshflexNeuro->setObjectName(QStringLiteral("mshflexNeuro"));
    // Neurology has no detail area. View starts disabled, a row click enables it, and an empty
    // load or Clear disables it again.
    cmdNeuro[1] = ui::button(page, "cmdNeuro_1", QStringLiteral("View"));
    cmdNeuro[1]->setEnabled(false);
    cmdNeuro[0] = ui::button(page, "cmdNeuro_0", QStringLiteral("Refresh"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdNeuro[1]);
    buttons->addWidget(cmdNeuro[0]);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(mshflexNeuro, 1);
    layout->addLayout(buttons);
    connect(cmdNeuro[0], &QPushButton::clicked, this, [this] { Refresh(Department::Neurology); });
    connect(cmdNeuro[1], &QPushButton::clicked, this, &DepartmentPages::NeurologyView);
}

ui::FlexGrid *DepartmentPages::grid(Department d) const
{
    // Every pointer here is set by the constructor's four build calls.
    ui::FlexGrid *const grids[] = {mshflexPT, mshflexNuclear, mshflexPulmo, mshflexNeuro};
    return grids[int(d)];
}

QString DepartmentPages::cell(Department d, const char *key) const
{
    // Returns the text of the grid's current row in the column keyed `key`, resolved through the
    // department's column table.
    return ListColumns(d).text(*grid(d), grid(d)->Row(), key);
}

// Only the value side is emptied: the rehabilitation boxes, or the nuclear and pulmonary value
// labels 5 to 9 with their interpretation box. Captions stay, and neurology has nothing to empty.
void DepartmentPages::emptyDetails(Department d)
{
    switch (d) {
    case Department::Rehabilitation:
        for (QTextEdit *box : txtPT)
            box->clear();
        break;
    case Department::Nuclear:
    case Department::Pulmonary: {
        QLabel **info = d == Department::Nuclear ? lblNuclearInfo : lblPulmoInfo;
        for (int i = 5; i < 10; ++i)
            info[i]->clear();
        (d == Department::Nuclear ? txtNucInterp : txtPulmoInterpretation)->clear();
        break;
    }
    case Department::Neurology:
        break;
    }
}

void DepartmentPages::load(Department d)
{
    // Details are emptied first, so they stay empty even when the read throws.
    emptyDetails(d);
    db::Recordset rs = ReadDepartmentResults(d, m_header.txtId->text());
    ui::FlexGrid &g = *grid(d);
    // With pulmonary result printing off, the form type column stays empty, so PulmonaryView's "A"
    // check never passes.
    if (d == Department::Pulmonary && !gParameters().EnablePulmoResultPrint())
        LoadResultList(g, ListColumns(d), rs, {kFormType});
    else
        LoadResultList(g, ListColumns(d), rs);
    if (d == Department::Pulmonary)
        g.setColWidth(ListColumns(d).col(kFormType), 0);
    const bool empty = IsEmptyResultList(g);
    // A list holding only the layout's empty row is disabled. Only neurology also loses its View
    // button; the enabled state is set again by every load.
    g.setEnabled(!empty);
    if (empty && d == Department::Neurology)
        cmdNeuro[1]->setEnabled(false);
}

void DepartmentPages::RowClick(Department d)
{
    // The old details go first, then each field is refilled from the current row.
    emptyDetails(d);
    switch (d) {
    case Department::Rehabilitation: {
        const char *keys[] = {"result", "INITIALEVALUATION", "Endorsement"};
        for (int i = 0; i < 3; ++i)
            txtPT[i]->setPlainText(cell(d, keys[i]));
        break;
    }
    case Department::Nuclear:
    case Department::Pulmonary: {
        QLabel **info = d == Department::Nuclear ? lblNuclearInfo : lblPulmoInfo;
        info[5]->setText(cell(d, "TRANS. NO."));
        info[6]->setText(cell(d, "TRANS. DATE"));
        info[7]->setText(cell(d, "RESULT DATE"));
        info[8]->setText(cell(d, "EXAM. NAME"));
        // Writes the doctor as last name, " , ", first name, a space, then middle name. When all
        // three names are empty, " , " and a trailing space still remain.
        info[9]->setText(cell(d, "DR. LASTNAME") + QStringLiteral(" , ") + cell(d, "DR. FIRSTNAME") + u' ' + cell(d, "Dr. MiddleName"));
        (d == Department::Nuclear ? txtNucInterp : txtPulmoInterpretation)->setPlainText(cell(d, "Interpretation"));
        break;
    }
    case Department::Neurology:
        // Neurology fills nothing; the click only enables View, which reads the row when it is
        // clicked.
        cmdNeuro[1]->setEnabled(true);
        break;
    }
}

void DepartmentPages::Refresh(Department d)
{
    try {
        // A failure stops at the notice, and whatever load emptied or wrote before it stays.
        load(d);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void DepartmentPages::PulmonaryView()
{
    const Department d = Department::Pulmonary;
    try {
        // Only rows of form type "A" preview; any other row, including one from a list loaded
        // without that column, does nothing.
        if (cell(d, kFormType) != QLatin1String("A"))
            return;
        // The chart's own patient: the ward list's current one may have moved on.
        PreviewResult(QStringLiteral("ABGResult.Rpt"), {cell(d, "TRANS. NO."), m_header.txtPno->text().trimmed(), gAddress1.trimmed()},
                      QStringLiteral("ABG RESULT"));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void DepartmentPages::NeurologyView()
{
    const Department d = Department::Neurology;
    const QString caption = QStringLiteral("Neurology Results Viewing");
    try {
        const QString file = cell(d, "File Number").trimmed();
        // Section "A" previews the EEG report by file number alone. Any other section previews the
        // EMG-NCV report, whose two subreports both get the file number and the chart's patient
        // number.
        if (cell(d, "Section").trimmed() == QLatin1String("A")) {
            PreviewResult(QStringLiteral("EEGReport.Rpt"), {file}, caption);
            return;
        }
        const QVariantList data{file, m_header.txtPno->text().trimmed()};
        PreviewResult(QStringLiteral("EMG-NCVReport.Rpt"), {file}, caption,
                      {{QStringLiteral("NCVDataReport"), data}, {QStringLiteral("EMGDataReport"), data}});
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void DepartmentPages::ShowPulmonaryPrinting()
{
    // Switches the pulmonary page to printing: View is shown, the interpretation heading and box
    // are hidden, and the list takes the whole width. Nothing in this file switches it back.
    cmdPulmo[2]->setVisible(true);
    lblHead[11]->setVisible(false);
    fraPulmo->setVisible(false);
    m_pulmoLists->setColumnStretch(1, 0);
}

void DepartmentPages::Clear()
{
    // Each grid gets back its two-row layout and every page's details are emptied. The grids'
    // enabled state and the pulmonary View's visibility are not touched here.
    for (Department d : {Department::Rehabilitation, Department::Nuclear, Department::Pulmonary, Department::Neurology}) {
        ui::FlexGrid &g = *grid(d);
        g.Clear();
        g.setRows(2);
        ListColumns(d).apply(g);
        emptyDetails(d);
    }
    cmdNeuro[1]->setEnabled(false);
}

} // namespace results
