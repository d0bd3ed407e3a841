#pragma once
// The case-rate order form's grid layouts, tag colours and buttons per notice status.
#include "platform/ui/Units.h"

#include <QString>
#include <optional>

namespace ui {
class ColumnTable;
}

// The tags of a diagnosis row: its back colour, as the totals and the save read it.
constexpr ui::OleColor kFirstCaseRateColour = 0xC0FFC0;
constexpr ui::OleColor kSecondCaseRateColour = 0xFFFFC0;

// Whether the doctors' fees are kept in the case-rate fee grids (client WEP or the
// DOrderCaseRate setting) rather than typed.
bool caseRateLayout();
// Whether the order has typed boxes for its final diagnosis, operation and fees: not where the
// diagnosis grid and the fee grids both stand in for them.
bool typedOrderEntries();

// The diagnosis grid: column 0 keeps the row's diagnosis description, hidden.
const ui::ColumnTable &caseRateDiagnosisColumns();
// The posted procedures grid: the hidden row selector, then the procedures' columns.
const ui::ColumnTable &caseRateProcedureColumns();

// The billing checklist: the status picture, the item's description, then its number and
// status ("0" not marked, "1" pending, "2" done) hidden.
const ui::ColumnTable &caseRateCheckListColumns();

// "The total amount for 'Case Rate 1 Doctor' must not be less than 10,000." ("Doctors" when
// several doctors share a case rate).
QString caseRateMinimumMessage(int caseRate, int minimum, bool severalDoctors);

struct CaseRateButtons {
    bool save, send, revoke;
};
// The buttons for a notice's trimmed status; none for "S", which leaves them as they are.
// "P" and "F" leave "&Save" enabled only at client WEP; "R" (revoked) offers a new order.
std::optional<CaseRateButtons> caseRateButtons(const QString &status, bool wep);
