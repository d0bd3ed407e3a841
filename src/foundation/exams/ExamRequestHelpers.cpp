/*
 * Runs the checks and bookkeeping a nurse's exam pick needs, on top of the reads in
 * ExamRequestData, and reports to the nurse through message boxes. The duplicate checks return
 * true when the pick must be refused. The specimen and patient-tag loaders write shared globals
 * (gSpecimenId, gMultipleSpecimens, gTransplantId, gDialysisId and the two labels) that later
 * steps of the pick read. The profile functions keep a profile grid in step with the orders grid:
 * LoadProfileExams and AppendProfileRows fill it, the Check functions warn when the two overlap,
 * and the Remove functions take rows off while keeping at least one data row, blanked when it is
 * the last.
 */
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/ChartHooks.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/exams/ExamRequestData.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/ExamOrders.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickList.h"

#include <QAbstractButton>
#include <QListWidget>
#include <algorithm>
#include <tuple>

namespace {

// The chart's orders grid: the text of the list item a row came from, and its position then.
constexpr int kOrdersListText = 10;
// Columns 10 and 11 are read only when the grid has more than 11 columns; a row with an empty
// position in column 11 is not put back on the list.
constexpr int kOrdersListIndex = 11;
// The exam column of the chart's orders grid. Only when a caller passes this column does
// RemoveProfileExamsFromOrders put items back on the laboratory list.
constexpr int kChartExamColumn = 2;

// A grid set up empty has a header row and one data row with a blank column 1. A second data row,
// or text in that cell, counts as filled.
bool isEmptyGrid(const ui::FlexGrid &g)
{
    return g.Rows() == 2 && g.TextMatrix(1, 1).isEmpty();
}

// Unticks the list item with `text`. A tick list keeps the item in place (its data stays
// with it); a plain list gets it back at the end, unticked, and gains it when missing.
void putBack(QListWidget &list, const QString &text)
{
    if (auto *ticks = qobject_cast<ui::TickList *>(&list)) {
        ticks->untick(ticks->findText(text));
        return;
    }
    // Only the first exact match is taken out, and the text is then added at the end. An existing
    // item therefore moves to the end, and a missing one is created there.
    const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly);
    if (!found.isEmpty())
        delete list.takeItem(list.row(found.first()));
    list.addItem(text);
    list.update();
}

void blankRow(ui::FlexGrid &g, int row, int lastCol)
{
    // Clamped to the grid's last column, so a grid narrower than lastCol is blanked only as far as
    // it reaches; column 0 is left alone.
    for (int c = 1; c <= std::min(lastCol, g.Cols() - 1); ++c)
        g.setTextMatrix(row, c, QString());
}

} // namespace

bool CheckExamPending(const QString &idNum, const QString &code, const QString &departmentCode)
{
    const std::optional<QString> requested = ReadPendingExamDate(idNum, code, departmentCode);
    if (!requested)
        return false;
    // The trimmed date goes between the two shared message parts. The nurse can only acknowledge,
    // and the pick is refused either way.
    ui::MsgBox(gDuplicateExamMsg1 + requested->trimmed() + gDuplicateExamMsg2, ui::Buttons::OK, ui::Icon::None,
               QStringLiteral("Confirmation"));
    return true;
}

bool CheckExamProcessedToday(const QString &idNum, const QString &code, const QString &departmentCode)
{
    const std::optional<QString> processed = ReadProcessedTodayDate(idNum, code, departmentCode);
    if (!processed)
        return false;
    // Yes (repeat) returns false and lets the pick go on; only No refuses it.
    return ui::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") + processed->trimmed()
                          + QStringLiteral("! Do you wish to REPEAT it ?"),
                      ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Confirmation "))
           == ui::Answer::No;
}

bool CheckItemPostedToday(const QString &idNum, const QString &itemCode, const QString &departmentCode)
{
    const std::optional<QString> posted = ReadProcessedTodayDate(idNum, itemCode, departmentCode);
    if (!posted)
        return false;
    const ui::Answer a = ui::MsgBox(QStringLiteral("This item has been POSTED TODAY AT ") + posted->trimmed()
                                        + QStringLiteral(". Do you wish to REPEAT it ?"),
                                    ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Confirmation"));
    return a == ui::Answer::No;
}

QString GetLabExamSpecimen(const QString &examCode, QString *specimenCode)
{
    db::Recordset rs = ReadLabExamSpecimens(examCode);
    // Set before the cases below, so callers see it even when the nurse still has to choose a
    // specimen.
    gMultipleSpecimens = rs.RecordCount() > 1;
    QString description;
    // Several rows leave the code and description empty for the nurse to choose. No row gives code
    // "0" and "None". One row gives its own Code and Description.
    if (rs.RecordCount() > 1) {
        gSpecimenId.clear();
    } else if (rs.IsEOF()) {
        gSpecimenId = QStringLiteral("0");
        description = QStringLiteral("None");
    } else {
        gSpecimenId = rs["Code"].text();
        description = rs["Description"].text();
    }
    // specimenCode may be null; gSpecimenId is written either way.
    if (specimenCode)
        *specimenCode = gSpecimenId;
    return description;
}

void SetStatOptions(const QString &examCode, StatOptionButtons &form)
{
    const std::optional<StatDefault> d = ReadStatDefault(examCode);
    // With no catalogue row, the dialog's current choice and enabled states stay as they are.
    if (!d)
        return;
    QAbstractButton *routine = form.Option1(0);
    QAbstractButton *stat = form.Option1(1);
    // A fixed flag ticks its own option and disables the other one, so the nurse cannot switch.
    if (d->stat == QLatin1String("Y")) {
        stat->setChecked(true);
        routine->setEnabled(false);
        stat->setEnabled(true);
    } else if (d->stat == QLatin1String("N")) {
        routine->setChecked(true);
        stat->setEnabled(false);
        routine->setEnabled(true);
    } else {
        routine->setEnabled(true);
        stat->setEnabled(true);
        // Uses the server's date and time from the same query. For example, Saturday 10:00 gives
        // Stat, Tuesday 17:00:00 gives Routine (only later than five counts), and Tuesday 17:00:01
        // gives Stat.
        const bool saturday = d->serverNow.date().dayOfWeek() == Qt::Saturday;
        const bool afterFive = d->serverNow.time() > QTime(17, 0, 0);
        (saturday || afterFive ? stat : routine)->setChecked(true);
    }
}

void LoadPatientTags()
{
    // A failing read throws before the overload runs, so no global or title changes.
    LoadPatientTags(ReadPatientTags(gCurrentChart.admission.idNum));
}

void LoadPatientTags(const std::optional<PatientTags> &tags)
{
    const QString idNum = gCurrentChart.admission.idNum;
    // With no tags, the globals, labels and title keep their earlier values.
    if (!tags)
        return;
    gTransplantId = tags->transplantId;
    gDialysisId = tags->dialysisId;

    const ChartHooks &hooks = chartHooks();
    // Both hooks are needed. Without either, the title is left alone, but the codes and labels
    // below are still set.
    if (hooks.baseTitle && hooks.setTitle) {
        // From the base caption every time, so a second run does not repeat the marks.
        QString title = hooks.baseTitle();
        // A non-blank executive package replaces the base caption with its own mark. The VIP and
        // senior-citizen marks are then added after it, each after a trim.
        if (!tags->executivePackage.trimmed().isEmpty())
            title = QStringLiteral(" Executive Package Type : ") + tags->executivePackage.trimmed();
        if (tags->vip)
            title = title.trimmed() + QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
        // Tags taken from the header already carry the answer. Tags from ReadPatientTags leave it
        // unknown, so IsSeniorCitizen is asked at this point.
        if (tags->seniorCitizen ? *tags->seniorCitizen : IsSeniorCitizen(idNum))
            title = title.trimmed() + QStringLiteral(" ( Patient is Senior Citizen )");
        // the flags are an in-patient admission's: its package is on the same row
        const QString &package = tags->admissionPackage;
        title = title.trimmed();
        if (!package.trimmed().isEmpty())
            title += QStringLiteral("Executive Package Type : ") + package;
        hooks.setTitle(title);
    }

    const QString transplant = gTransplantId.trimmed();
    // Only codes "0" and "1" set a label; any other code keeps the earlier gTransplantLabel. The
    // dialysis label follows the same rule for "0", "1" and "2".
    if (transplant == QLatin1String("0"))
        gTransplantLabel = QStringLiteral("Non_Transplant");
    else if (transplant == QLatin1String("1"))
        gTransplantLabel = QStringLiteral("Transplant");
    const QString dialysis = gDialysisId.trimmed();
    if (dialysis == QLatin1String("0"))
        gDialysisLabel = QStringLiteral("None");
    else if (dialysis == QLatin1String("1"))
        gDialysisLabel = QStringLiteral("Pre-Dialysis");
    else if (dialysis == QLatin1String("2"))
        gDialysisLabel = QStringLiteral("Post-Dialysis");
}

const ui::ColumnTable &profileColumns()
{
    // Column 0 is a one-wide blank column. The other columns are read and written by key through
    // this table, not by position.
    static const ui::ColumnTable table = {
        {"", QStringLiteral(" "), 1, {}},
        {"ExamID", QStringLiteral("ExamID"), 700, Qt::AlignLeft},
        {"ExamName", QStringLiteral("ExamName                         "), 2000, Qt::AlignLeft},
        {"ProfileID", QStringLiteral("ProfileID"), 700, Qt::AlignLeft},
        {"ProfileName", QStringLiteral("ProfileName                      "), 2000, Qt::AlignLeft},
    };
    return table;
}

void SetUpProfileGrid(ui::FlexGrid &grid)
{
    grid.Clear();
    grid.setRows(2);
    // The grid is cleared and given two rows before the column table is applied to it.
    profileColumns().apply(grid);
}

namespace {

const char *const kProfileKeys[] = {"ExamID", "ExamName", "ProfileID", "ProfileName"};

// Row 1 while it is blank, else a new last row.
int nextProfileRow(ui::FlexGrid &profileGrid)
{
    // Row 1 is judged blank by its ExamID alone, which is how SetUpProfileGrid and
    // RemoveProfileRows leave it.
    if (profileColumns().text(profileGrid, 1, "ExamID").isEmpty())
        return 1;
    profileGrid.setRows(profileGrid.Rows() + 1);
    return profileGrid.Rows() - 1;
}

} // namespace

bool LoadProfileExams(const QString &examCode, ui::FlexGrid &profileGrid)
{
    db::Recordset rs = ReadProfileMembers(examCode);
    // An exam with no members is not a profile: the grid is left untouched and false is returned.
    if (rs.IsEOF())
        return false;
    const ui::ColumnTable &cols = profileColumns();
    // Each member fills blank row 1 first, then a new last row, so members keep the procedure's
    // order.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int row = nextProfileRow(profileGrid);
        for (const char *key : kProfileKeys)
            cols.setText(profileGrid, row, key, rs[QLatin1String(key)].text());
    }
    return true;
}

void AppendProfileRows(const ui::FlexGrid &from, ui::FlexGrid &to)
{
    const ui::ColumnTable &cols = profileColumns();
    // A blank ExamID in row 1 marks an empty source grid. Otherwise every row from 1 on is copied
    // across.
    if (cols.text(from, 1, "ExamID").isEmpty())
        return;
    for (int r = 1; r < from.Rows(); ++r) {
        const int row = nextProfileRow(to);
        for (const char *key : kProfileKeys)
            cols.setText(to, row, key, cols.text(from, r, key));
    }
}

namespace {

// The first orders row (from `fromRow`) whose exam is a member in the profile grid, and that
// member's profile-grid row; {0, 0} when none. Blank codes never match.
std::pair<int, int> findOrderedMember(const ui::FlexGrid &profileGrid, const ui::FlexGrid &orders, int examColumn, int fromRow = 1)
{
    const ui::ColumnTable &cols = profileColumns();
    // Orders rows form the outer loop, so the earliest ordered member is found first, paired with
    // the first profile row that holds its code.
    for (int r = fromRow; r < orders.Rows(); ++r) {
        const QString code = orders.TextMatrix(r, examColumn).trimmed();
        if (code.isEmpty())
            continue;
        for (int p = 1; p < profileGrid.Rows(); ++p)
            if (cols.text(profileGrid, p, "ExamID").trimmed() == code)
                return {r, p};
    }
    return {0, 0};
}

} // namespace

bool CheckOrdersInProfile(const ui::FlexGrid &profileGrid, const ui::FlexGrid &orders, qint16 examColumn)
{
    const auto [row, member] = findOrderedMember(profileGrid, orders, examColumn);
    if (row == 0)
        return false;
    const ui::ColumnTable &cols = profileColumns();
    ui::MsgBox(QStringLiteral("The Exam ") + cols.text(profileGrid, member, "ExamName").trimmed()
                   + QStringLiteral(" in the ORDER LIST is included in this Profile(")
                   + cols.text(profileGrid, member, "ProfileName").trimmed() + u')',
               ui::Buttons::OK, ui::Icon::Warning, QStringLiteral("Notification"));
    return true;
}

void RemoveProfileExamsFromOrders(ui::FlexGrid &profileGrid, ui::FlexGrid &orders, qint16 examColumn, QListWidget *laboratoryList)
{
    if (isEmptyGrid(orders))
        return;
    // Each pass removes or blanks one matching orders row, then searches again, until no member is
    // left on order.
    for (auto [row, member] = findOrderedMember(profileGrid, orders, examColumn); row != 0;) {
        // An item goes back to the list only for the chart's grid, with a list given, a grid wide
        // enough for column 11, and a row that recorded a list position. The text in column 10 is
        // what finds the item.
        if (examColumn == kChartExamColumn && laboratoryList && orders.Cols() > kOrdersListIndex
            && !orders.TextMatrix(row, kOrdersListIndex).isEmpty())
            putBack(*laboratoryList, orders.TextMatrix(row, kOrdersListText));
        // With one data row, the match is row 1. Searching from row 2 then finds nothing, since
        // Rows is 2, so the loop ends.
        if (orders.Rows() == 2) {
            // The only row is blanked; columns from 16 on belong to the grid's owner.
            blankRow(orders, row, orders.Cols() > 12 ? 15 : 11);
            std::tie(row, member) = findOrderedMember(profileGrid, orders, examColumn, row + 1);
        } else {
            // Removing a row shifts the later rows up, so the search starts again from row 1.
            orders.RemoveItem(row);
            std::tie(row, member) = findOrderedMember(profileGrid, orders, examColumn);
        }
    }
}

bool CheckExamInOrderedProfile(const QString &examCode, const ui::FlexGrid &profileGrid)
{
    const ui::ColumnTable &cols = profileColumns();
    for (int p = 1; p < profileGrid.Rows(); ++p) {
        const QString member = cols.text(profileGrid, p, "ExamID").trimmed();
        // examCode is compared as given while the member code is trimmed, so a padded examCode
        // does not match.
        if (member.isEmpty() || member != examCode)
            continue;
        ui::MsgBox(QStringLiteral("This Exam ") + cols.text(profileGrid, p, "ExamName").trimmed()
                       + QStringLiteral(" is included in this Profile(") + cols.text(profileGrid, p, "ProfileName").trimmed() + u')',
                   ui::Buttons::OK, ui::Icon::Warning, QStringLiteral("Notification"));
        return true;
    }
    return false;
}

void RemoveProfileRows(const QString &profileCode, ui::FlexGrid &profileGrid)
{
    if (isEmptyGrid(profileGrid))
        return;
    const ui::ColumnTable &cols = profileColumns();
    const QString code = profileCode.trimmed();
    // After a removal, p restarts at 1 because the rows have shifted; a row that does not match
    // moves p on.
    for (int p = 1; p < profileGrid.Rows();) {
        if (cols.text(profileGrid, p, "ProfileID").trimmed() != code) {
            ++p;
        } else if (profileGrid.Rows() == 2) {
            blankRow(profileGrid, p, 4);
            ++p;
        } else {
            profileGrid.RemoveItem(p);
            p = 1;
        }
    }
}
