#pragma once
// How the medicine forms take amounts.
class QLineEdit;

// The box takes only what FilterNumberKey lets through, typed or pasted; Enter too when
// `enterPasses`.
void filterAmountKeys(QLineEdit *box, bool enterPasses);
