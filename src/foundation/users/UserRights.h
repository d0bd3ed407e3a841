#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// Whose right a right code guards: most are the logged-in nurse's; "20", "22" and "28" belong
// to the person the validation dialog has just accepted, "29" to the supervisor who signs in.
enum class RightHolder { LoggedInUser, ValidatedUser, Supervisor };
RightHolder RightHolderOf(const QString &rightCode);

// The codes of a rights line ("|1|3|22"): every piece after the first bar, trimmed; the text
// before the first bar is ignored. A line shorter than two characters holds nothing.
QStringList RightsLineCodes(const QString &rightsLine);
// True when the line holds `rightCode` (trimmed) as a whole code: "|1|22" holds "22", not "2".
bool RightsLineHolds(const QString &rightsLine, const QString &rightCode);

// Does the nurse hold the right? The nurse is `employeeId` (trimmed) when it is not blank or
// `useGivenId` is 1, otherwise the logged-in user. A right that guards the validated person
// or the supervisor never falls back to the logged-in user: a blank id then answers False.
// Reads the database afresh on every call; database errors reach the caller.
bool CheckUserRight(const QString &rightCode, const QString &employeeId = QString(), qint16 useGivenId = 0);

// The nurse grid's columns: selector, EmployeeCode, EmployeeName, Position.
const ui::ColumnTable &NurseUserColumns();
// Lays out an empty nurse grid: selector, Employee Code, Employee Name, Position.
void LayOutNurseUserGrid(ui::FlexGrid &grid);
// Fills a nurse grid (selector, Employee Code, Employee Name, Position) with the station's
// nurses matching `searchText`; returns whether any matched. Database errors reach the caller.
bool FillNurseUserGrid(ui::FlexGrid &grid, const QString &searchText);
// The keys of a nurse-search box: Return runs `search`; Down, once the grid holds a nurse,
// runs `beforeGrid` (when given) and moves to the grid.
void WireNurseSearchBox(QLineEdit *box, ui::FlexGrid *grid, std::function<void()> search,
                        std::function<void()> beforeGrid = {});
