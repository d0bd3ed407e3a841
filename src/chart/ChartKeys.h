#pragma once
// The chart's function keys and its statement of account.
#include <QVariantList>

class frmFinal;

// The chart's form-level key-down handler. F5 reloads the header; F6 the pharmacy entry and
// F7 the central supply entry, each behind right "1"; F8 the discharge menu and F9 the
// discharge order, behind the rights and checks of their action buttons; F10 the
// diagnosis-code check; F11 the statement of account behind right "19". A handled key is
// consumed (code 0), a refused F6 or F7 is not; every other key is left to the focused box.
// An error of the action is shown with the error notice.
void Form_KeyDown(frmFinal &chart, int &keyCode, int shift);

// The seventeen values of the statement of account, in the report's order, from the
// chart's header and the patient component.
QVariantList StatementOfAccountValues(const frmFinal &chart);
// F11 after its right: the statement in a modeless viewer whose print button follows right
// "17". Report and database errors reach the caller.
void ShowStatementOfAccount(frmFinal &chart);
