/*
 * A nurse enters returns of the medicines or supplies issued to one admission here, then posts
 * them under one credit memo, or sends them as return requests when NoDirectReturnSupplies is set.
 * LoadWindow runs on the first show and again after each post. It reads the settings, lays out the
 * kLines entry lines, reads the admission and fills the patient header. An EntryGrid handed this
 * window drives the editor, and the window's hooks decide which columns can be edited, which keys
 * pass and what Enter does in each column. Enter on the code picks an issued item, and Enter on
 * the quantity checks it against the quantity issued and prices the line. post() gathers the
 * complete lines, takes the user's and, when required, the supervisor's sign-in, then calls
 * PostReturnLines. In direct mode it then previews the credit memo slip.
 */
#include "records/returns/frmReturn.h"
#include <QAbstractItemView>
#include "components/drugs/Drug.h"
#include "components/drugs/IssuedMedicines.h"
#include "components/search/PatientInfo.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/SheetReports.h"
#include "records/posted/frmListPosted.h"
#include "records/PatientInfoFrame.h"
#include "records/returns/ReturnsPostData.h"
#include "records/returns/frmPendingReturnedItems.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

db::Quantity number(const QString &text)
{
    // The text is trimmed before it is read, so a padded cell reads the same as a bare one.
    return db::Quantity::read(text.trimmed());
}

// "####.##": no digit before the point below 1, no trailing zeros after it.
QString hashes(db::Money m)
{
    // When Money's text is 0.50, the zeros are chopped to give 0.5, and the leading zero is
    // dropped to give .5.
    QString s = m.toString();
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

// "####.00": no digit before the point below 1.
QString twoPlaces(db::Money m)
{
    // When Money's text is 0.75, the result is .75. Any other text is returned as it is.
    QString s = m.toString();
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

} // namespace

ui::ColumnTable frmReturn::columns(int gridTwips)
{
    // One unit is a sixteenth of the grid's width. A 16000-twip grid gives u 1000, a Description
    // of 5000 and Remarks/Reason of 5700. All the widths sum to 20u + 1401, which is 21401 for
    // that grid.
    const int u = int(std::lround(gridTwips / 16.0));
    const Qt::Alignment left = Qt::AlignLeft;
    return ui::ColumnTable(std::vector<ui::GridColumn>{
        {"Selector", QString(), 1, {}},
        {"ChargeSlip", QStringLiteral("Charge Slip "), 2 * u - 150, left},
        {"Code", QStringLiteral("Code "), u + 400, left},
        {"Description", QStringLiteral("Product Description "), 5 * u, left},
        {"Issued", QStringLiteral("Qty. Issued "), 2 * u - 150, left},
        {"Returned", QStringLiteral("Qty. Returned"), 2 * u + 100, left},
        {"Stock", QStringLiteral("Stock "), 2 * u - 500, left},
        {"Amount", QStringLiteral("Amount "), 2 * u, left},
        {"Remarks", QStringLiteral("Remarks/Reason"), 4 * u + 1700, left},
        {"Price", QString(), 0, {}},
        {"Col9", QString(), 0, {}},
        {"ActualAmount", QString(), 0, {}},
        {"Col11", QString(), 0, {}},
    });
}

// Built with width 0 only for its keys and column indexes. The width rule in LoadWindow sets the
// real widths.
frmReturn::frmReturn(QWidget *parent) : ui::Dialog(parent), m_columns(columns(0))
{
    setObjectName(QStringLiteral("frmReturn"));
    QWidget *info = PatientInfoFrame(this,
                                     {{"&Admission No.", 9}, {"Name", 2}, {"Hospital No.", 0}, {"Doctor", 3}, {"Credit Memo", 5},
                                      {"Room No.", 4}, {"Age", 7}, {"Total Charges", 6}, {"Station", 1}, {"Sex", 8}},
                                     lblPatInfo.data());
    // The caption of the admission number label is kept, so LoadWindow can retitle it for an in-
    // or out-patient.
    for (QLabel *caption : info->findChildren<QLabel *>())
        if (caption->buddy() == lblPatInfo[9])
            Label1_0 = caption;

    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    flexMSEntry = new ui::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    auto *frameBox = new QVBoxLayout(Frame1);
    frameBox->addWidget(flexMSEntry);
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setStyleSheet(QStringLiteral("background: #ffffc0"));
    ui::EntryGrid::Setup setup;
    setup.columns = {{"Returned", 5}};
    setup.codeCol = m_columns.col("Code");
    // With no item column, nothing but 0 passes for a quantity typed before its code.
    setup.itemCol = -1; // a quantity may be typed before the code: nothing but 0 passes then
    setup.ownFirstColumn = true; // the charge slip
    setup.findCol = m_columns.col("Code");
    setup.upDownCol = m_columns.col("Returned");
    setup.movesOnGridFocus = true;
    m_entry = new ui::EntryGrid(this, flexMSEntry, txtEntry, nullptr, m_columns, *this, std::move(setup));
    cmdEntry = m_entry->findButton();
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    UpDown = m_entry->upDown();

    cmdPrintSave = ui::button(this, "cmdPrintSave", QStringLiteral("&Post"));
    cmdClearRow = ui::button(this, "cmdClearRow", QStringLiteral("&Delete Row"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    cmdPosted = ui::button(this, "cmdPosted", QStringLiteral("&List of Posted Medicines"));
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    cmdRevoke = ui::button(this, "cmdRevoke", QStringLiteral("&Pending Requests"));
    cmdRevoke->setToolTip(QStringLiteral("Posted Mediciines"));
    auto *right = new QVBoxLayout;
    right->addWidget(cmdPrintSave);
    right->addWidget(cmdClearRow);
    right->addWidget(cmdClose);
    right->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(Frame1, 1);
    middle->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdPosted);
    bottom->addWidget(cmdRevoke);
    bottom->addStretch();
    auto *box = new QVBoxLayout(this);
    box->addWidget(info);
    box->addLayout(middle, 1);
    box->addLayout(bottom);
    resize(1300, 640);

    // the button and a double-click in the editor do what Enter does: the pick on the code
    connect(m_entry, &ui::EntryGrid::FindClicked, this, &frmReturn::enterInEditor);
    txtEntry->installEventFilter(this);
    connect(m_entry, &ui::EntryGrid::UpDownClicked, this, &frmReturn::stepQuantity);
    // Escape in the editor is swallowed (the key is set to 0) and the focus moves to Close, so the
    // window does not close from the editor.
    ui::Keys::of(txtEntry).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Escape) {
            key = 0;
            cmdClose->setFocus();
        }
    });
    setCancelButton(cmdClose); // Esc elsewhere in the window
    connect(cmdClearRow, &QPushButton::clicked, this, &frmReturn::deleteRow);
    // reject() goes through done(), which asks a second question when complete lines are still
    // unsaved.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (ui::Ask(QStringLiteral("Are you sure to leave this window?")))
            reject();
    });
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReturn::post);
    connect(cmdPosted, &QPushButton::clicked, this, [this] {
        // The posted list is opened for this admission in the same medicines or supplies mode.
        frmListPosted list(this);
        list.setisCSRMode(m_csr);
        list.setIdNum(admission());
        list.exec();
    });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] {
        frmPendingReturnedItems pending(this);
        // The labels' texts carry a leading blank. The pending window strips the blanks from the
        // admission number only.
        pending.setIdNum(lblPatInfo[9]->text());
        pending.setHospNo(lblPatInfo[0]->text());
        pending.setRoom(lblPatInfo[4]->text());
        pending.setStation(lblPatInfo[1]->text());
        pending.setPName(lblPatInfo[2]->text());
        pending.setDoctor(lblPatInfo[3]->text());
        pending.setAge(lblPatInfo[7]->text());
        pending.setSex(lblPatInfo[8]->text());
        pending.exec();
    });
}

void frmReturn::enterInEditor()
{
    // Passed by reference, so the EntryGrid handles it exactly as a real Enter.
    int key = ui::KeyCode::Return;
    m_entry->KeyDown(key);
}

bool frmReturn::eventFilter(QObject *watched, QEvent *e)
{
    // The double-click is consumed, so the editor does not also act on it.
    if (watched == txtEntry && e->type() == QEvent::MouseButtonDblClick) {
        enterInEditor();
        return true;
    }
    return ui::Dialog::eventFilter(watched, e);
}

void frmReturn::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    // The window is loaded only on the first show. post() reloads it directly after each save.
    if (m_loaded)
        return;
    m_loaded = true;
    LoadWindow();
}

QString frmReturn::cell(int line, const char *key) const
{
    return m_columns.text(*flexMSEntry, line, key);
}

void frmReturn::setCell(int line, const char *key, const QString &text)
{
    m_columns.setText(*flexMSEntry, line, key, text);
}

bool frmReturn::IsLockedColumn(int col) const
{
    // Only the code, the quantity returned and the remarks can be edited. Every other column is
    // locked.
    const std::string key = m_columns.at(col).key;
    return key != "Code" && key != "Returned" && key != "Remarks";
}

int frmReturn::LastEditableColumn() const
{
    return m_columns.col("Remarks");
}

bool frmReturn::lineEmpty(int line) const
{
    // The charge slip is not among the keys checked.
    for (const char *key : {"Code", "Description", "Issued", "Returned", "Stock", "Amount", "Remarks", "Price", "Col9", "ActualAmount", "Col11"})
        if (!cell(line, key).trimmed().isEmpty())
            return false;
    return true;
}

bool frmReturn::IsReturnLineComplete(int line) const
{
    // Both the quantity and the amount must be above zero. The amount's text is read as a
    // Quantity.
    return number(cell(line, "Returned")) > db::Quantity() && number(cell(line, "Amount")) > db::Quantity()
           && !cell(line, "Code").trimmed().isEmpty() && !cell(line, "ChargeSlip").trimmed().isEmpty();
}

bool frmReturn::HasCompleteReturnLine() const
{
    for (int line = 1; line <= kLines; ++line)
        if (IsReturnLineComplete(line))
            return true;
    return false;
}

QString frmReturn::ReturnTotal() const
{
    db::Money total;
    for (int line = 1; line <= kLines; ++line)
        total += db::Money::fromCentavos(number(cell(line, "Amount")).hundredths());
    return total.toString();
}

void frmReturn::LoadWindow()
{
    try {
        // the settings are read on each opening; a failed read keeps those in force
        gParameters().LoadParameters(SharedConnection());
    } catch (const std::exception &) {
    }
    const QString word = m_csr ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
    // m_kind 2 is an adjustment and 1 a return in the chosen mode. Any other value keeps the
    // medicines title.
    setWindowTitle(m_kind == 2 ? QStringLiteral("Adjust Posted ") + word
                   : m_kind == 1 ? QStringLiteral("Post Returned ") + word
                                 : QStringLiteral("Post Returned Medicines"));
    cmdPosted->setText(QStringLiteral("List of Posted ") + word);
    // the design caption unless the opener asks for an in- or out-patient number
    Label1_0->setText(m_inOrOut == 1 ? QStringLiteral("Admission No.") : m_inOrOut == 2 ? QStringLiteral("OPD No.") : QStringLiteral("&Admission No."));
    hideEditor();
    flexMSEntry->Clear();
    // Row 0 holds the headings and rows 1 to kLines hold the lines, which the loops over lines
    // rely on.
    flexMSEntry->setRows(kLines + 1);
    m_columns.apply(*flexMSEntry);
    flexMSEntry->setWidthRule([this] {
        const ui::ColumnTable cols = columns(ui::pixelsToTwipsX(flexMSEntry->width(), flexMSEntry));
        // This is the 20u + 1401 sum from columns(), about a quarter more than the grid's own
        // width.
        int total = 0;
        for (int c = 0; c < cols.count(); ++c)
            total += cols.at(c).twips;
        // a pixel per column to spare for rounding each width to whole pixels
        const int viewTwips = ui::pixelsToTwipsX(flexMSEntry->view()->viewport()->width() - cols.count(), flexMSEntry);
        // the widths overrun the grid by a quarter; shrink them so the reason column stays in sight
        const double fit = total > viewTwips && total > 0 ? double(viewTwips) / total : 1.0;
        // Take a 16000-twip view with a total of 21401. Then fit is about 0.748, and Description's
        // 5000 becomes 3738.
        for (int c = 0; c < cols.count(); ++c)
            flexMSEntry->setColWidth(c, int(cols.at(c).twips * fit));
    });
    m_lineUpCorrection = m_lineDownCorrection = false;
    // The grid stays disabled unless the admission and the patient's details both load.
    // CanEnterCell then refuses every cell and the first cell is not entered.
    flexMSEntry->setEnabled(false);
    try {
        components::clsPatient *info = PatientInfo();
        // An empty admission number skips the read, so m_held stays empty.
        const std::optional<Admission> held = admission().isEmpty() ? std::nullopt : ReadAdmission(admission());
        // This is the admission post() hands to the gate. A change since this read makes the post
        // fail.
        m_held = held.value_or(Admission{});
        if (held && info && info->LoadInfo(admission())) {
            lblPatInfo[9]->setText(u' ' + info->AdmissionNumber);
            lblPatInfo[2]->setText(u' ' + info->Patientname);
            lblPatInfo[0]->setText(u' ' + info->HospitalNumber);
            lblPatInfo[3]->setText(u' ' + info->Doctor);
            lblPatInfo[4]->setText(u' ' + info->RoomNumber);
            lblPatInfo[7]->setText(u' ' + info->Age);
            lblPatInfo[1]->setText(u' ' + info->StationID + QStringLiteral(" - ") + info->Station);
            lblPatInfo[8]->setText(u' ' + info->Sex.left(1));
            lblPatInfo[6]->setText(u' ' + ReturnTotal());
            // Only the next number as it stands now. The post takes its own number from the
            // counter and shows that number after the save.
            lblPatInfo[5]->setText(u' ' + NextCreditMemo(m_kind == 2));
            flexMSEntry->setEnabled(true);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    cmdPrintSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
    // Request mode renames Post to Send and shows the Pending Requests button.
    const bool request = gParameters().NoDirectReturnSupplies();
    cmdPrintSave->setText(request ? QStringLiteral("&Send") : QStringLiteral("&Post"));
    cmdRevoke->setVisible(request);
    if (flexMSEntry->isEnabled())
        go(1, "Code");
}

void frmReturn::refreshButtons()
{
    cmdPrintSave->setEnabled(HasCompleteReturnLine());
    // Delete Row is enabled only when the current line holds something.
    cmdClearRow->setEnabled(!lineEmpty(flexMSEntry->Row()));
}

void frmReturn::hideEditor()
{
    txtEntry->hide(); // the side controls go with it
}

bool frmReturn::CanEnterCell()
{
    refreshButtons();
    if (!flexMSEntry->isEnabled())
        return false;
    // A bitwise | so both flags are cleared. A || would leave the down flag set whenever the up
    // flag was already true.
    if (std::exchange(m_lineUpCorrection, false) | std::exchange(m_lineDownCorrection, false)) {
        QTableView *view = flexMSEntry->view();
        // The view's model is addressed one row and one column below the grid's numbering.
        view->scrollTo(view->model()->index(flexMSEntry->Row() - 1, flexMSEntry->Col() - 1));
    }
    return true;
}

void frmReturn::go(int line, const char *key)
{
    m_entry->Go(line, m_columns.col(key));
}

void frmReturn::nextLine()
{
    m_lineDownCorrection = true;
    // Clamped, so the last line stays where it is instead of moving past kLines.
    go(std::min(flexMSEntry->Row() + 1, kLines), "Code");
}

// The next editable column up to the quantity; from the quantity on, the next line's code.
void frmReturn::nextCell()
{
    const int col = flexMSEntry->Col(), returned = m_columns.col("Returned");
    // From the quantity column rightwards, the editor moves on to the next line's code.
    if (col >= returned) {
        nextLine();
        return;
    }
    int next = col + 1;
    // From Code, the locked Description and Issued columns are skipped, landing on Returned.
    while (next < returned && IsLockedColumn(next))
        ++next;
    m_entry->Go(flexMSEntry->Row(), next);
}

void frmReturn::page(int direction)
{
    QTableView *view = flexMSEntry->view();
    const int rows = std::max(1, view->viewport()->height() / std::max(1, view->rowHeight(0)));
    m_entry->Go(std::clamp(flexMSEntry->Row() + direction * rows, 1, kLines), flexMSEntry->Col());
}

bool frmReturn::MoveRequest(int key)
{
    switch (key) {
    // End acts as a step to the next cell. Up and Down only set their correction flags and return
    // false, so the EntryGrid still makes the move itself.
    case ui::KeyCode::End: nextCell(); return true;
    case ui::KeyCode::PageUp: page(-1); return true;
    case ui::KeyCode::PageDown: page(1); return true;
    case ui::KeyCode::Up: m_lineUpCorrection = true; return false;
    case ui::KeyCode::Down: m_lineDownCorrection = true; return false;
    default: return false; // Home: the nearest editable column before
    }
}

int frmReturn::FilterChar(int ascii) const
{
    const std::string key = m_columns.at(flexMSEntry->Col()).key;
    if (key == "Code")
        return 0; // a code comes from the pick lists only
    if (key == "Returned") {
        // Backspace and digits always pass.
        if (ascii == ui::KeyCode::Back || (ascii >= '0' && ascii <= '9'))
            return ascii;
        // one point: the typed character replaces the selection
        QString kept = txtEntry->text();
        if (txtEntry->hasSelectedText())
            kept.remove(txtEntry->selectionStart(), txtEntry->selectedText().size());
        // A point passes only when none is left after the selection is replaced. Typing a point
        // with all of "1.5" selected is allowed.
        return ascii == '.' && !kept.contains(u'.') ? ascii : 0;
    }
    // Every other column, the remarks among them, is typed in upper case.
    return ascii >= 'a' && ascii <= 'z' ? ascii - ('a' - 'A') : ascii;
}

void frmReturn::ReportFailure(const std::exception &e)
{
    ShowErrorNotice(e);
}

bool frmReturn::EnterStep(int col)
{
    const std::string key = m_columns.at(col).key;
    if (key == "Returned") {
        acceptQuantity();
    } else if (key == "Remarks") {
        setCell(flexMSEntry->Row(), "Remarks", txtEntry->text());
        nextLine();
    } else {
        pick();
    }
    // false is returned because the step above has already moved or refocused the editor.
    return false; // each step moves the editor itself
}

void frmReturn::stepQuantity(int by)
{
    // Up goes to the next whole number after rounding, so 2.40 becomes 3. Down subtracts 1
    // exactly, so 2.40 becomes 1.40. Down does nothing when the value rounds to 0.
    const double value = number(txtEntry->text()).hundredths() / 100.0;
    const double whole = std::round(value);
    if (by > 0)
        txtEntry->setText(QString::number(whole + 1));
    else if (whole > 0)
        txtEntry->setText(db::Quantity::read(QString::number(value - 1, 'f', 2)).toString());
    txtEntry->setFocus();
}

void frmReturn::acceptQuantity()
{
    const int line = flexMSEntry->Row();
    const db::Quantity q = number(txtEntry->text());
    // A quantity above the amount issued is refused. Nothing is written and the editor keeps the
    // focus.
    if (q > number(cell(line, "Issued"))) {
        ui::Notify(QStringLiteral("Quantity returned is greater than quantity issued."), ui::Icon::Warning);
        txtEntry->setFocus();
        return;
    }
    // The amount is the quantity times the unit's actual amount, so 3 × 12.50 is written as 37.50.
    // The actual amount's hundredths are taken as centavos.
    setCell(line, "Amount", twoPlaces(q.times(db::Money::fromCentavos(number(cell(line, "ActualAmount")).hundredths()))));
    setCell(line, "Returned", txtEntry->text());
    // The header total follows each accepted quantity.
    lblPatInfo[6]->setText(u' ' + ReturnTotal());
    nextLine();
}

void frmReturn::pick()
{
    components::clsDrug *drugComponent = DrugComponent();
    components::clsIssuedMedicines *issued = IssuedMedicines();
    if (!drugComponent || !issued)
        throw db::DbError(db::DbError::General, QStringLiteral("The drug or issued-items component is not loaded."));
    components::DrugItem &drug = drugComponent->Drug();
    const int line = flexMSEntry->Row();
    QString code = txtEntry->text();
    // a code already on the line is checked again on the line's own slip
    QString slip = cell(line, "ChargeSlip");
    // A code not issued to this admission, an empty one included, opens a pick list. Without a
    // slip on the line, every issued item is listed. Otherwise the items of the line's own slip
    // are listed.
    if (drug.QuantityIssued(admission(), code.trimmed()) == db::Quantity()) {
        if (!code.trimmed().isEmpty())
            ui::Notify(QStringLiteral("That medicine was not posted to the patient."));
        // Set to true for medicines and false for supplies before either list opens.
        issued->DrugsORCSR = !m_csr;
        if (cell(line, "ChargeSlip").isEmpty()) {
            code = issued->ListIssuedbyDrugs(admission(), m_csr ? QStringLiteral("List of Issued Supplies") : QStringLiteral("List of Issued Medicines"));
            // The slip comes from the list's pick. It is used in the checks below and written to
            // the line when the line has none.
            slip = issued->Chargeslip;
        } else {
            code = issued->ShowList(admission(), slip.trimmed(), lblPatInfo[2]->text());
        }
        txtEntry->setText(code);
    }
    // An empty code after the list, as when it is cancelled, clears the line's code and stays in
    // the editor.
    if (code.trimmed().isEmpty()) {
        setCell(line, "Code", QString());
        txtEntry->setFocus();
        return;
    }
    // In request mode, an item that already has a pending request on the same slip cannot be
    // entered again.
    if (gParameters().NoDirectReturnSupplies()) {
        bool pending = false;
        try {
            pending = IsReturnRequestPending(admission(), slip.trimmed(), code.trimmed());
        } catch (const std::exception &e) {
            // the pick stops: a request that cannot be checked may well be pending
            ShowErrorNotice(e);
            txtEntry->clear();
            return;
        }
        if (pending) {
            ui::Notify(QStringLiteral("Pending return request was detected for this item with the same chargeslip."));
            txtEntry->clear();
            return;
        }
    }
    bool accepted = true;
    bool lookUp = true;
    // The same slip and code on another line are refused. Found on this line, the item is kept as
    // it is, without a new lookup.
    for (int other = 1; other <= kLines; ++other) {
        if (cell(other, "ChargeSlip").trimmed() == slip.trimmed() && cell(other, "Code").trimmed() == code.trimmed()) {
            if (other != line) {
                ui::Notify(QStringLiteral("Drug code is already in line  %1.").arg(other));
                accepted = false;
            }
            lookUp = false;
            break;
        }
    }
    if (accepted && lookUp) {
        const QString store = QLatin1String(m_csr ? components::kSupplyClass : components::kMedicineClass);
        // With room class rates, the search is also given the admission number as the header shows
        // it.
        const bool found = gParameters().InventoryRoomClassRate() ? drug.SearchDrug(code, store, {}, lblPatInfo[9]->text())
                                                                  : drug.SearchDrug(code, store);
        if (!found) {
            accepted = false;
        } else {
            setCell(line, "Description", drug.DrugName + u' ' + drug.Description);
            setCell(line, "Stock", drug.Invent.StockOnHand.toString());
            setCell(line, "Price", drug.Invent.SellingPriceIn.toString());
            // The actual amount is fetched only when the issued quantity is above zero. If the
            // fetch fails, the error is shown and the amount left empty is written.
            if (issued->IssuedQuantity > db::Quantity()) {
                db::Money actual;
                try {
                    actual = GetActualAmount(slip.trimmed(), code.trimmed());
                } catch (const std::exception &e) {
                    ShowErrorNotice(e);
                }
                setCell(line, "ActualAmount", actual.toString());
            }
            setCell(line, "Issued", issued->IssuedQuantity.toString());
            // A slip already on the line is kept, and the list's slip fills an empty one.
            if (cell(line, "ChargeSlip").isEmpty())
                setCell(line, "ChargeSlip", issued->Chargeslip);
            // A quantity already on the line is priced again, in the ####.## style rather than the
            // two places that acceptQuantity writes.
            setCell(line, "Amount", hashes(number(cell(line, "Returned")).times(db::Money::fromCentavos(number(cell(line, "ActualAmount")).hundredths()))));
        }
    }
    // Written even when refused, so the nurse sees the code that was refused while the editor
    // stays on it.
    setCell(line, "Code", code);
    if (!accepted) {
        txtEntry->setFocus();
        return;
    }
    go(line, "Returned");
}

void frmReturn::deleteRow()
{
    const int line = flexMSEntry->Row();
    // An empty line, or a No to the question, deletes nothing.
    if (lineEmpty(line) || !ui::Ask(QStringLiteral("Are you sure to delete the item?")))
        return;
    // Every column is cleared, the charge slip and the hidden price columns included.
    for (int c = 0; c < flexMSEntry->Cols(); ++c)
        flexMSEntry->setTextMatrix(line, c, QString());
    lblPatInfo[6]->setText(u' ' + ReturnTotal());
    cmdClearRow->setEnabled(false);
    txtEntry->clear();
    // the emptied line takes a new code at once
    if (flexMSEntry->isEnabled())
        go(line, "Code");
}

void frmReturn::done(int r)
{
    // This covers every way the window closes, and asks only while a complete line is unsaved.
    if (HasCompleteReturnLine() && !ui::Ask(QStringLiteral("You have unsaved entry.  Do you wish to exit?")))
        return;
    ui::Dialog::done(r);
}

void frmReturn::post()
{
    try {
        // When the account is closed, nothing is posted.
        if (IsAccountClosed(admission()))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // The loop runs until a user signs in with an id. A Yes to the question tries the sign-in
    // again, and any other answer leaves with nothing saved.
    for (;;) {
        if (ValidateUser(1) && !gValidatedUserId.isEmpty())
            break;
        if (!ui::Ask(QStringLiteral("Selected transaction(s) will not be saved. \nAre you sure you want to return this medicine(s)?")))
            return;
    }
    if (!gIsAllowSupervisorCodeForCancellationOfCharges) {
        // Cleared so the bill adjustment note carries no supervisor from an earlier transaction.
        gSupervisorId.clear();
    } else {
        for (;;) {
            frmSupervisorAccessCode::instance().exec();
            if (!gSupervisorId.trimmed().isEmpty())
                break;
            if (!ui::Ask(QStringLiteral(
                    "Selected transaction(s) will not be saved. \nAre you sure you want to save/continue this transaction(s)?")))
                return;
        }
    }
    // Disabled for the post. A failure re-enables it through refreshButtons, and a success reloads
    // the window.
    cmdPrintSave->setEnabled(false);
    std::vector<ReturnLine> lines;
    for (int line = 1; line <= kLines; ++line) {
        // A line filled from a pick but still lacking a quantity or an amount counts as started. A
        // Yes goes to its quantity and stops the post, and a No leaves the line out.
        const bool started = !cell(line, "ChargeSlip").isEmpty() && !cell(line, "Code").isEmpty() && !cell(line, "Description").isEmpty()
                             && !cell(line, "Issued").isEmpty();
        if (IsReturnLineComplete(line)) {
            lines.push_back({line, cell(line, "ChargeSlip"), cell(line, "Code"), number(cell(line, "Issued")), number(cell(line, "Returned")),
                             db::Money::fromCentavos(number(cell(line, "Amount")).hundredths())});
        } else if (started) {
            if (ui::MsgBox(QStringLiteral("Row %1 can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?")
                               .arg(QStringLiteral(" %1").arg(line)),
                           ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Confirmation"))
                == ui::Answer::Yes) {
                go(line, "Returned");
                return;
            }
        }
    }
    // When no line is complete, nothing is posted and the buttons are refreshed.
    if (lines.empty()) {
        refreshButtons();
        return;
    }
    const bool request = gParameters().NoDirectReturnSupplies();
    QString memo;
    try {
        // Reads the server's time into gServerDate, which stamps the stock card lines.
        GetServerDate();
        ReturnPost p;
        p.supplies = m_csr;
        p.request = request;
        // The admission read at load, not read again now, so the gate can tell whether she changed
        // since.
        p.admission = m_held;
        p.doctor = lblPatInfo[3]->text().trimmed();
        p.userId = gValidatedUserId;
        p.supervisorId = gSupervisorId;
        p.reason = gValidationRemarks;
        p.stationId = gStationCode;
        p.when = gServerDate;
        memo = PostReturnLines(p, lines);
    } catch (const OverReturn &e) {
        // The line named by the refusal is the entry grid's own line.
        ui::Notify(QStringLiteral("Row %1: Quantity returned is greater than quantity issued.").arg(QStringLiteral(" %1").arg(e.line)),
                   ui::Icon::Warning);
        refreshButtons();
        return;
    } catch (const std::exception &e) {
        // moved meanwhile: the room shown is hers now, the lines wait to be posted again
        if (TellFailedSave(e, m_held))
            lblPatInfo[4]->setText(u' ' + m_held.room);
        refreshButtons();
        return;
    }
    // The memo number actually used, which may differ from the one shown before the post.
    lblPatInfo[5]->setText(u' ' + memo);
    // Only a direct return previews the slip. A preview failure is shown, but the post stays
    // saved.
    if (!request) {
        try {
            PreviewSheetReport(QStringLiteral("CMSlip.rpt"),
                               {lblPatInfo[2]->text().trimmed(), admission(), lblPatInfo[4]->text().trimmed(), lblPatInfo[0]->text().trimmed(),
                                QStringLiteral("INITIAL"), gValidatedUserName.trimmed(), gValidatedUserId.trimmed(), memo, gCompany, gAddress1,
                                gValidationRemarks.trimmed()},
                               QStringLiteral("Reprint Credit Memo Slip"));
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    }
    // Clears the lines and reads the admission and the next memo number again, ready for another
    // return.
    LoadWindow();
}
