/*
 * Decides whose rights a right code is checked against and parses rights lines such as "|1|3|22"
 * into whole codes. It answers whether a nurse holds a code by reading her stored line afresh. The
 * rest lays out and fills the nurse search grid from the station's search, and wires the search
 * box so that Return searches and Down enters the grid.
 */
#include "foundation/users/UserRights.h"
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRightsData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"

RightHolder RightHolderOf(const QString &rightCode)
{
    const QString code = rightCode.trimmed();
    if (code == rights::ChargeSlipSetting || code == rights::RevokeCharges || code == rights::ProgramSettings)
        return RightHolder::ValidatedUser;
    if (code == rights::Supervisory)
        return RightHolder::Supervisor;
    return RightHolder::LoggedInUser;
}

QStringList RightsLineCodes(const QString &rightsLine)
{
    QStringList codes;
    // A line under two characters cannot hold both a bar and a code. Otherwise the loop starts at
    // piece 1, which skips the text before the first bar. For example, "|1||22 " splits into "",
    // "1", "" and "22 ", and gives the codes 1 and 22.
    if (rightsLine.size() < 2)
        return codes;
    const QStringList pieces = rightsLine.split(u'|');
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString code = pieces[i].trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

bool RightsLineHolds(const QString &rightsLine, const QString &rightCode)
{
    const QString wanted = rightCode.trimmed();
    // Codes are compared whole, not as substrings, so "2" does not match a line holding only "22".
    return !wanted.isEmpty() && RightsLineCodes(rightsLine).contains(wanted);
}

bool CheckUserRight(const QString &rightCode, const QString &employeeId, qint16 useGivenId)
{
    // The given id wins when it is asked for, when it is not blank, or when the right does not
    // guard the logged-in nurse. For example, code "29" with a blank id gives a blank employee,
    // and so false, rather than the logged-in nurse's answer.
    const bool givenId = useGivenId == 1 || !employeeId.trimmed().isEmpty()
                         || RightHolderOf(rightCode) != RightHolder::LoggedInUser;
    const QString employee = givenId ? employeeId.trimmed() : (gCurrentUser ? gCurrentUser->EmployeeCode.trimmed() : QString());
    if (employee.isEmpty())
        return false; // no nurse has a blank code
    return RightsLineHolds(ReadRightsLine(employee), rightCode);
}

const ui::ColumnTable &NurseUserColumns()
{
    // wide enough for the headings and the longest position
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral(" "), 80, {}},
        {"EmployeeCode", QStringLiteral("Employee Code "), 1500, Qt::AlignLeft},
        {"EmployeeName", QStringLiteral("Employee Name "), 3000, Qt::AlignLeft},
        {"Position", QStringLiteral("Position "), 2400, Qt::AlignLeft},
    };
    return columns;
}

void LayOutNurseUserGrid(ui::FlexGrid &grid)
{
    grid.Clear();
    grid.setRows(2);
    NurseUserColumns().apply(grid);
}

bool FillNurseUserGrid(ui::FlexGrid &grid, const QString &searchText)
{
    const db::Recordset rs = SearchNurseUsers(gStationCode.trimmed(), searchText);
    LayOutNurseUserGrid(grid);
    grid.setDataSource(rs, ui::FlexGrid::Headings::Keep);
    // Any columns beyond the table's count come from the search's extra fields. Setting their
    // width to zero hides them but leaves them in the grid.
    for (int c = NurseUserColumns().count(); c < grid.Cols(); ++c)
        grid.setColWidth(c, 0); // columns beyond the first three are not shown
    // The answer comes from the recordset, not from the grid's row count.
    return !rs.isEmpty();
}

void WireNurseSearchBox(QLineEdit *box, ui::FlexGrid *grid, std::function<void()> search, std::function<void()> beforeGrid)
{
    ui::Keys::of(box).onKeyDown([grid, search = std::move(search), beforeGrid = std::move(beforeGrid)](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            search();
        } else if (key == ui::KeyCode::Down && !NurseUserColumns().text(*grid, 1, "EmployeeCode").trimmed().isEmpty()) {
            key = 0;
            // Down leaves the box only when row 1 of the grid holds an employee code, so an empty
            // grid never takes focus. beforeGrid runs before the focus moves.
            if (beforeGrid)
                beforeGrid();
            grid->setFocus();
        }
    });
}
