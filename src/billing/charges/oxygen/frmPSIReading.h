#pragma once
#include "foundation/state/answers/ChargeAnswers.h"
#include "billing/charges/oxygen/OxygenItemDialog.h"

class QLabel;
class QLineEdit;

// "OXYGEN PSI READING": the nurse types a tank number, the dialog continues from the tank's
// last recorded reading, checks the readings and, on Save, writes the initial reading, the
// last reading and the tank number into columns 12, 13 and 14 of row SelectedRow of the
// caller's Grid and leaves the consumed quantity in gPSIReading. "Close" clears the row's
// PSI columns ("0" in column 11); the exit image closes and writes nothing. A failing tank
// look-up shows the error notice and leaves the readings locked. It never writes to the
// database.
class frmPSIReading : public OxygenItemDialog, public ui::SingleInstance<frmPSIReading> {
    Q_OBJECT
public:
    // The largest consumed quantity a quantity cell and gPSIReading both hold.
    static constexpr double kMaxConsumed = 2147483647.0;

    frmPSIReading();
    int exec() override;

    void LookUpTank();          // Enter in the tank number box
    bool ValidateInitialReading();
    bool ValidateLastReading();
    void Save();                // the "Save" label
    void CloseWithoutReading(); // the "Close" label

    QLabel *lblCode, *lblDescription, *lblConsumed;
    QLineEdit *txtTank, *txtInitial, *txtLast;
    QLabel *lblExit[2]{}; // Close, Save

private:
    void enterInitial();
    void enterLast();
    void setReadings(bool editable);
    void writeRow(const QString &flag, const QString &initial, const QString &last, const QString &tank);

};

// The calling protocol of every charge grid, once the nurse said the line is PSI oxygen:
// marks row `row` of `grid` as a PSI line (column 11 "1", columns 12 to 14 emptied), shows
// the dialog on the row's item (columns 2 and 3) and answers gPSIReading.
qint32 AskPSIReading(ui::FlexGrid &grid, int row);
