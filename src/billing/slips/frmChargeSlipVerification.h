#pragma once
#include "platform/ui/Forms.h"

class LabelButtons;
class QLabel;
class QLineEdit;
class QToolButton;

// "Charge Slip Sequence Number": shows the ward's next plain charge slip number and lets an
// authorised user set it. The counter never stays on a number whose slip already stands on
// a bill or stock line: the first free number from the typed one up is stored and told.
// A failure shows the error notice; the typed number stays.
class frmChargeSlipVerification : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmChargeSlipVerification(QWidget *parent = nullptr);

    // Every activation: the counter into the box, the ward's station, the station search
    // only for a user of station "ALL".
    void Activate();
    // The station search: the picked station is shown, and the counter read and saved again.
    void imgSearch_Click();
    // Stores and tells the number; false when nothing was stored.
    bool SaveChargeSlipNumber();

    QLineEdit *txtChargeSlip;
    QLabel *lblStation[2]{}; // code, name
    QToolButton *imgSearch;
    LabelButtons *labelButtons;
    QLabel *lblExit[2]{}; // Close, Save
    QLabel *imgLegend;    // the exit image

private:
    void readCounter();
};
