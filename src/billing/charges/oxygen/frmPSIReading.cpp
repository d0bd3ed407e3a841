/*
 * Runs the oxygen PSI reading dialog for one charge-grid row. AskPSIReading first marks the row as
 * a PSI line, then sets the item and the row on the dialog instance and shows it. exec resets the
 * boxes, so the nurse starts from the tank number. Enter in each box runs LookUpTank, enterInitial
 * or enterLast, which fill, lock or check the readings one step at a time. Save checks the
 * readings again, writes the readings and the tank number into the row through writeRow, and
 * leaves the consumed PSI in gPSIReading. Close and the exit image both answer without a reading,
 * but only Close touches the row.
 */
#include "billing/charges/oxygen/frmPSIReading.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "foundation/state/ClientRules.h"
#include "platform/ui/LabelButtons.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/db/DbError.h"
#include "platform/db/WholeNumbers.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// These are grid columns of the caller's row: the PSI flag, the initial reading, the last reading
// and the tank number. writeRow and AskPSIReading both address the row through them.
constexpr int kFlagCol = 11, kInitialCol = 12, kLastCol = 13, kTankCol = 14;

// After the notice, the whole text is selected and the box takes focus, so the nurse's next
// keystrokes replace the refused value.
void refuse(QLineEdit *box, const QString &text)
{
    ui::Notify(text, ui::Icon::Critical);
    box->selectAll();
    box->setFocus();
}

// Up to 15 significant digits, with no fixed decimals, so 1500 shows as "1500" and 12.5 as "12.5".
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

} // namespace

frmPSIReading::frmPSIReading()
{
    setObjectName(QStringLiteral("frmPSIReading"));
    setWindowTitle(QStringLiteral("OXYGEN PSI READING"));
    ui::Keys &formKeys = ui::Keys::of(this);
    formKeys.setPreview(true);

    lblCode = shownBox("lblCode");
    lblDescription = shownBox("lblDescription");
    lblConsumed = shownBox("lblConsumed");
    txtTank = new QLineEdit(this);
    txtTank->setObjectName(QStringLiteral("txtTank"));
    txtInitial = new QLineEdit(this);
    txtInitial->setObjectName(QStringLiteral("txtInitial"));
    txtLast = new QLineEdit(this);
    txtLast->setObjectName(QStringLiteral("txtLast"));
    // Index 0 is Close and index 1 is Save. arrange below receives them as Save, Close, so Save
    // sits left of Close.
    lblExit[0] = labelButtons->add(this, "lblExit0", QStringLiteral("Close"), [this] { CloseWithoutReading(); });
    lblExit[1] = labelButtons->add(this, "lblExit1", QStringLiteral("Save"), [this] { Save(); });

    const std::pair<QLineEdit *, std::function<void()>> boxes[] = {
        {txtTank, [this] { LookUpTank(); }}, {txtInitial, [this] { enterInitial(); }}, {txtLast, [this] { enterLast(); }}};
    for (const auto &[box, action] : boxes) {
        // the tank number keeps its key rule; the readings take what is typed, checked in words
        const bool tank = box == txtTank;
        // Return is swallowed (ascii set to 0) and runs the box's action instead. In the tank box,
        // any key other than backspace, '.', '/' or a digit is also dropped. The reading boxes
        // pass every other key on to the number-box rule set just below.
        ui::Keys::of(box).onKeyPress([tank, action](int &ascii) {
            if (ascii == ui::KeyCode::Return) {
                ascii = 0;
                action();
            } else if (tank && !(ascii == ui::KeyCode::Back || ascii == '.' || ascii == '/' || (ascii >= '0' && ascii <= '9'))) {
                ascii = 0;
            }
        });
    }
    ui::setNumberBox(txtInitial, ui::NumberKind::Decimal, QStringLiteral("INVALID Initial Reading!"), QStringLiteral("Notification"));
    ui::setNumberBox(txtLast, ui::NumberKind::Decimal, QStringLiteral("INVALID Last Reading!"), QStringLiteral("Notification"));

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(caption(QStringLiteral("Code"), this), row, 0);
    grid->addWidget(lblCode, row++, 1);
    grid->addWidget(caption(QStringLiteral("Description"), this), row, 0);
    grid->addWidget(lblDescription, row++, 1);
    grid->addWidget(caption(QStringLiteral("Tank #"), this), row, 0);
    grid->addWidget(txtTank, row++, 1);
    grid->addWidget(caption(QStringLiteral("Initial Reading"), this), row, 0);
    grid->addWidget(txtInitial, row++, 1);
    grid->addWidget(caption(QStringLiteral("Last Reading"), this), row, 0);
    grid->addWidget(txtLast, row++, 1);
    grid->addWidget(caption(QStringLiteral("PSI Consumed"), this), row, 0);
    grid->addWidget(lblConsumed, row++, 1);
    arrange(grid, {lblExit[1], lblExit[0]});
}

// The same instance from instance() serves each row, so every box is reset for the row the caller
// set. Code and description get a leading space. The readings are emptied and left enabled but
// read-only until a tank is looked up, and the tank box is made editable and given focus.
int frmPSIReading::exec()
{
    lblCode->setText(u' ' + m_code);
    lblDescription->setText(u' ' + m_description);
    lblConsumed->clear();
    txtInitial->clear();
    txtLast->clear();
    setReadings(false);
    txtInitial->setEnabled(true);
    txtLast->setEnabled(true);
    txtTank->clear();
    txtTank->setReadOnly(false);
    txtTank->setEnabled(true);
    txtTank->setFocus();
    return ui::Dialog::exec();
}

// false only makes both boxes read-only and leaves their enabled state alone. true also re-enables
// them, undoing the disabling that LookUpTank does for a consumed tank or a continued reading.
void frmPSIReading::setReadings(bool editable)
{
    for (QLineEdit *box : {txtInitial, txtLast}) {
        box->setReadOnly(!editable);
        if (editable)
            box->setEnabled(true);
    }
}

// The readings and the consumed label are cleared first, so an empty, failing or refused look-up
// never leaves an earlier tank's numbers beside the new tank number.
void frmPSIReading::LookUpTank()
{
    txtInitial->clear();
    txtLast->clear();
    lblConsumed->clear();
    if (txtTank->text().isEmpty()) {
        ui::Notify(QStringLiteral("Please enter Tank #."));
        return;
    }
    // Only with this client rule on does the look-up take the tank of any item. So only then can
    // the consumed-tank and wrong-item checks below refuse the tank.
    const bool wex = clientRules().readsTankOfAnyItem;
    std::optional<TankReading> r;
    try {
        r = ReadLatestTankReading(m_code, txtTank->text(), wex);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        setReadings(false);
        return;
    }
    // A last reading of zero or less means the tank is used up. Both readings are disabled, not
    // just made read-only, until a later look-up enables them again.
    if (r && r->lastR <= 0 && wex) {
        ui::Notify(QStringLiteral("This Tank # is already consumed. Please enter a new Tank #."));
        txtTank->clear();
        txtInitial->setEnabled(false);
        txtLast->setEnabled(false);
        return;
    }
    // A usable history has a positive last reading no higher than the initial one. For example,
    // initial 2000 and last 1500 gives 1500 > 0 and 500 >= 0, so the new reading starts at 1500. A
    // history such as 1000 then 1200 fails the test and is read as a new tank.
    if (r && r->lastR > 0 && r->initialR - r->lastR >= 0) {
        // The tank belongs to another item. The message names that item and no reading is filled
        // in.
        if (wex && r->itemId.trimmed() != m_code.trimmed()) {
            ui::Notify(QStringLiteral("This tank number is for ") + r->itemName
                       + QStringLiteral(". Please make sure the right tank is entered and the corresponding measurement is correct."));
            return;
        }
        // The new reading continues where the previous one ended.
        txtInitial->setText(numberText(r->lastR));
        txtInitial->setReadOnly(true);
        txtInitial->setEnabled(false);
        // The tank box takes the tank number as the record holds it, replacing what was typed.
        txtTank->setText(r->tankNum);
        txtLast->setEnabled(true);
        txtLast->setReadOnly(false);
        txtLast->setFocus();
        return;
    }
    // Never read, used up or an inconsistent history: read as a new tank.
    setReadings(true);
    txtInitial->setFocus();
}

// Enter in the initial box. It stops when ui::numberTyped refuses the text. For example, initial
// 1000 against a typed last reading of 1200 is refused. Initial 0 is refused without selecting the
// text.
void frmPSIReading::enterInitial()
{
    if (!ui::numberTyped(txtInitial))
        return;
    const double initial = db::val(txtInitial->text()), last = db::val(txtLast->text());
    if (initial <= 0) {
        ui::Notify(QStringLiteral("INVALID Initial Reading! It should be > 0"), ui::Icon::Critical);
        txtInitial->setFocus();
    } else if (last > initial) {
        refuse(txtInitial, QStringLiteral("INVALID Initial Reading! It should be > Last Reading"));
    } else {
        ui::focusNext(txtInitial);
    }
}

// Enter in the last box. With initial 2000 and last 1500, consumed shows 500 and focus moves on. A
// last reading equal to the initial one is refused, because it would consume nothing.
void frmPSIReading::enterLast()
{
    if (!ui::numberTyped(txtLast))
        return;
    const double initial = db::val(txtInitial->text()), last = db::val(txtLast->text());
    if (last < 0) {
        ui::Notify(QStringLiteral("INVALID Last Reading! It should be >= 0"), ui::Icon::Critical);
        txtLast->setFocus();
    } else if (initial > last) {
        lblConsumed->setText(numberText(initial - last));
        ui::focusNext(txtLast);
    } else {
        refuse(txtLast, QStringLiteral("INVALID Last Reading! It should be < Initial Reading"));
    }
}

// Save's check on the initial reading, with the same bounds as enterInitial. Here the refused text
// is always selected, and the result tells Save whether to go on.
bool frmPSIReading::ValidateInitialReading()
{
    const double initial = db::val(txtInitial->text()), last = db::val(txtLast->text());
    if (initial <= 0) {
        refuse(txtInitial, QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)"));
        return false;
    }
    if (last > initial) {
        refuse(txtInitial, QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading"));
        return false;
    }
    return true;
}

// An empty last box is refused outright, whatever number it would read as. On success the consumed
// label is recomputed, and Save reads its amount from that label.
bool frmPSIReading::ValidateLastReading()
{
    const double initial = db::val(txtInitial->text()), last = db::val(txtLast->text());
    if (txtLast->text().isEmpty() || last < 0) {
        refuse(txtLast, QStringLiteral("INVALID Last Reading! It should be zero or equal to zero(0)."));
        return false;
    }
    if (!(initial > last)) {
        refuse(txtLast, QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading"));
        return false;
    }
    lblConsumed->setText(numberText(initial - last));
    return true;
}

// The form-wide number check comes first. The initial reading is checked before the last one, so
// when ValidateLastReading sets lblConsumed, both readings have passed.
void frmPSIReading::Save()
{
    if (!ui::numbersTyped(this))
        return;
    if (!ValidateInitialReading() || !ValidateLastReading())
        return;
    // Rounding comes before the bound, so the check sees the whole number that db::toInt32 will
    // store in gPSIReading.
    const double consumed = db::roundHalfEven(db::val(lblConsumed->text().trimmed()));
    if (consumed > kMaxConsumed) {
        refuse(txtLast, QStringLiteral("The PSI consumed is larger than a quantity can hold. Please check the readings."));
        return;
    }
    // A null flag leaves the flag column as it is, still holding the "1" that AskPSIReading wrote.
    writeRow(QString(), txtInitial->text(), txtLast->text(), txtTank->text());
    gPSIReading = db::toInt32(consumed);
    accept();
}

// Close puts "0" in the flag column and empties the reading and tank columns, and the answer is 0.
// The exit image rejects without calling this, so the row keeps the "1" and the empty columns that
// AskPSIReading set.
void frmPSIReading::CloseWithoutReading()
{
    writeRow(QStringLiteral("0"), QString(), QString(), QString());
    gPSIReading = 0;
    reject();
}

// The grid is held through a QPointer, which becomes null once the grid is destroyed. A missing
// grid, or a row outside 0 to Rows() - 1, means nothing is written.
void frmPSIReading::writeRow(const QString &flag, const QString &initial, const QString &last, const QString &tank)
{
    if (!m_grid || m_selectedRow < 0 || m_selectedRow >= m_grid->Rows())
        return;
    if (!flag.isNull())
        m_grid->setTextMatrix(m_selectedRow, kFlagCol, flag);
    m_grid->setTextMatrix(m_selectedRow, kInitialCol, initial);
    m_grid->setTextMatrix(m_selectedRow, kLastCol, last);
    m_grid->setTextMatrix(m_selectedRow, kTankCol, tank);
}

// gPSIReading is zeroed, and the row is marked, before the dialog opens. So a close through the
// exit image, which sets neither, still answers 0 and leaves a PSI row with empty readings.
// Columns 2 and 3 give the item's code and description.
qint32 AskPSIReading(ui::FlexGrid &grid, int row)
{
    gPSIReading = 0;
    grid.setTextMatrix(row, kFlagCol, QStringLiteral("1"));
    for (int col : {kInitialCol, kLastCol, kTankCol})
        grid.setTextMatrix(row, col, QString());
    frmPSIReading &f = frmPSIReading::instance();
    f.setCode(grid.TextMatrix(row, 2));
    f.setDescription(grid.TextMatrix(row, 3));
    f.setGrid(&grid);
    f.setSelectedRow(row);
    // exec is modal, so gPSIReading holds this opening's answer once it returns.
    f.exec();
    return gPSIReading;
}
