#include "records/returns/frmReturn.h"
#include "components/Drug.h"
#include "components/IssuedMedicines.h"
#include "components/PatientInfo.h"
#include "foundation/ErrorNotice.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "foundation/state/SignInAnswers.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/SheetReports.h"
#include "records/posted/frmListPosted.h"
#include "records/returns/PatientInfoFrame.h"
#include "records/returns/ReturnsPostData.h"
#include "records/returns/frmPendingReturnedItems.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const char *const kNotice = "Notification";

void tell(const QString &text, ui::Icon icon = ui::Icon::Information)
{
    ui::MsgBox(text, ui::Buttons::OK, icon, QLatin1String(kNotice));
}

bool ask(const QString &text)
{
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) == ui::Answer::Yes;
}

db::Quantity number(const QString &text)
{
    return db::Quantity::read(text.trimmed());
}

// "####.##": no digit before the point below 1, no trailing zeros after it.
QString hashes(db::Money m)
{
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
    QString s = m.toString();
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

} // namespace

ui::ColumnTable frmReturn::columns(int gridTwips)
{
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

frmReturn::frmReturn(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmReturn"));
    QWidget *info = PatientInfoFrame(this,
                                     {{"&Admission No.", 9}, {"Name", 2}, {"Hospital No.", 0}, {"Doctor", 3}, {"Credit Memo", 5},
                                      {"Room No.", 4}, {"Age", 7}, {"Total Charges", 6}, {"Station", 1}, {"Sex", 8}},
                                     lblPatInfo.data());

    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    flexMSEntry = new ui::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    auto *frameBox = new QVBoxLayout(Frame1);
    frameBox->addWidget(flexMSEntry);
    txtEntry = new QLineEdit(flexMSEntry);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setStyleSheet(QStringLiteral("background: #ffffc0"));
    txtEntry->hide();
    cmdEntry = ui::button(flexMSEntry, "cmdEntry", QStringLiteral("..."));
    cmdEntry->hide();
    UpDownUp = new QToolButton(flexMSEntry);
    UpDownUp->setObjectName(QStringLiteral("UpDown_Up"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownUp->hide();
    UpDownDown = new QToolButton(flexMSEntry);
    UpDownDown->setObjectName(QStringLiteral("UpDown_Down"));
    UpDownDown->setArrowType(Qt::DownArrow);
    UpDownDown->hide();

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

    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, &frmReturn::openEditor);
    connect(flexMSEntry, &ui::FlexGrid::Click, this, &frmReturn::openEditor);
    connect(flexMSEntry, &ui::FlexGrid::Scroll, this, [this] {
        if (txtEntry->isVisible() && flexMSEntry->Col() == columns(0).col("Returned"))
            setCell(flexMSEntry->Row(), "Returned", txtEntry->text());
        hideEditor();
    });
    ui::Keys::of(txtEntry).onKeyDown([this](int &key, int) {
        switch (key) {
        case ui::KeyCode::Return: key = 0; accept(); break;
        case ui::KeyCode::Escape: key = 0; cmdClose->setFocus(); break;
        case ui::KeyCode::Up: key = 0; if (flexMSEntry->Row() > 1) go(flexMSEntry->Row() - 1, columns(0).at(flexMSEntry->Col()).key); break;
        case ui::KeyCode::Down: key = 0; if (flexMSEntry->Row() < kLines) go(flexMSEntry->Row() + 1, columns(0).at(flexMSEntry->Col()).key); break;
        default: break;
        }
    });
    ui::Keys::of(txtEntry).onKeyPress([this](int &ascii) {
        const std::string key = columns(0).at(flexMSEntry->Col()).key;
        if (key == "Code") {
            ascii = 0; // a code comes from the pick lists only
        } else if (key == "Returned") {
            const bool point = ascii == '.' && !txtEntry->text().contains(u'.');
            if (!(ascii == 8 || point || (ascii >= '0' && ascii <= '9')))
                ascii = 0;
        } else if (ascii >= 'a' && ascii <= 'z') {
            ascii -= 'a' - 'A';
        }
    });
    connect(cmdEntry, &QPushButton::clicked, this, &frmReturn::pick);
    connect(UpDownUp, &QToolButton::clicked, this, [this] { stepQuantity(1); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { stepQuantity(-1); });
    connect(cmdClearRow, &QPushButton::clicked, this, &frmReturn::deleteRow);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (ask(QStringLiteral("Are you sure to leave this window?")))
            reject();
    });
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReturn::post);
    connect(cmdPosted, &QPushButton::clicked, this, [this] {
        frmListPosted list(this);
        list.setisCSRMode(m_csr);
        list.setIdNum(admission());
        list.exec();
    });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] {
        frmPendingReturnedItems pending(this);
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

void frmReturn::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    if (m_loaded)
        return;
    m_loaded = true;
    LoadWindow();
}

QString frmReturn::cell(int line, const char *key) const
{
    return columns(0).text(*flexMSEntry, line, key);
}

void frmReturn::setCell(int line, const char *key, const QString &text)
{
    columns(0).setText(*flexMSEntry, line, key, text);
}

bool frmReturn::editable(int col) const
{
    const std::string key = columns(0).at(col).key;
    return key == "Code" || key == "Returned" || key == "Remarks";
}

bool frmReturn::lineEmpty(int line) const
{
    for (const char *key : {"Code", "Description", "Issued", "Returned", "Stock", "Amount", "Remarks", "Price", "Col9", "ActualAmount", "Col11"})
        if (!cell(line, key).trimmed().isEmpty())
            return false;
    return true;
}

bool frmReturn::IsReturnLineComplete(int line) const
{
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
    setWindowTitle(m_kind == 2 ? QStringLiteral("Adjust Posted ") + word
                   : m_kind == 1 ? QStringLiteral("Post Returned ") + word
                                 : QStringLiteral("Post Returned Medicines"));
    cmdPosted->setText(QStringLiteral("List of Posted ") + word);
    hideEditor();
    flexMSEntry->Clear();
    flexMSEntry->setRows(kLines + 1);
    columns(0).apply(*flexMSEntry);
    flexMSEntry->setWidthRule([this] {
        const ui::ColumnTable cols = columns(ui::pixelsToTwipsX(flexMSEntry->width(), flexMSEntry));
        for (int c = 0; c < cols.count(); ++c)
            flexMSEntry->setColWidth(c, cols.at(c).twips);
    });
    flexMSEntry->setEnabled(false);
    try {
        components::clsPatient *info = PatientInfo();
        if (!admission().isEmpty() && info && info->LoadInfo(admission())) {
            lblPatInfo[9]->setText(u' ' + info->AdmissionNumber);
            lblPatInfo[2]->setText(u' ' + info->Patientname);
            lblPatInfo[0]->setText(u' ' + info->HospitalNumber);
            lblPatInfo[3]->setText(u' ' + info->Doctor);
            lblPatInfo[4]->setText(u' ' + info->RoomNumber);
            lblPatInfo[7]->setText(u' ' + info->Age);
            lblPatInfo[1]->setText(u' ' + info->StationID + QStringLiteral(" - ") + info->Station);
            lblPatInfo[8]->setText(u' ' + info->Sex.left(1));
            lblPatInfo[6]->setText(u' ' + ReturnTotal());
            lblPatInfo[5]->setText(u' ' + NextCreditMemo(m_kind == 2));
            flexMSEntry->setEnabled(true);
            flexMSEntry->setRow(1);
            flexMSEntry->setCol(columns(0).col("Code"));
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    cmdPrintSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
    const bool request = gParameters().NoDirectReturnSupplies();
    cmdPrintSave->setText(request ? QStringLiteral("&Send") : QStringLiteral("&Post"));
    cmdRevoke->setVisible(request);
    if (flexMSEntry->isEnabled())
        openEditor();
}

void frmReturn::refreshButtons()
{
    cmdPrintSave->setEnabled(HasCompleteReturnLine());
    cmdClearRow->setEnabled(!lineEmpty(flexMSEntry->Row()));
}

void frmReturn::hideEditor()
{
    txtEntry->hide();
    cmdEntry->hide();
    UpDownUp->hide();
    UpDownDown->hide();
}

void frmReturn::openEditor()
{
    hideEditor();
    const int line = flexMSEntry->Row(), col = flexMSEntry->Col();
    refreshButtons();
    if (!flexMSEntry->isEnabled() || !editable(col))
        return;
    const std::string key = columns(0).at(col).key;
    QRect r = flexMSEntry->cellRect(line, col);
    const int side = key == "Remarks" ? 0 : r.height();
    txtEntry->setMaxLength(key == "Returned" ? 5 : 32767);
    txtEntry->setGeometry(r.x(), r.y(), std::max(10, r.width() - side), r.height());
    txtEntry->setText(cell(line, key.c_str()));
    txtEntry->show();
    txtEntry->raise();
    if (key == "Code") {
        cmdEntry->setGeometry(r.x() + r.width() - side, r.y(), side, r.height());
        cmdEntry->show();
        cmdEntry->raise();
    } else if (key == "Returned") {
        UpDownUp->setGeometry(r.x() + r.width() - side, r.y(), side, r.height() / 2);
        UpDownDown->setGeometry(r.x() + r.width() - side, r.y() + r.height() / 2, side, r.height() - r.height() / 2);
        for (QToolButton *b : {UpDownUp, UpDownDown}) {
            b->show();
            b->raise();
        }
    }
    txtEntry->setFocus();
    txtEntry->selectAll();
}

void frmReturn::go(int line, const char *key)
{
    hideEditor();
    flexMSEntry->setRow(line);
    flexMSEntry->setCol(columns(0).col(key));
    openEditor();
}

void frmReturn::nextLine()
{
    go(std::min(flexMSEntry->Row() + 1, kLines), "Code");
}

void frmReturn::accept()
{
    const std::string key = columns(0).at(flexMSEntry->Col()).key;
    try {
        if (key == "Returned") {
            acceptQuantity();
        } else if (key == "Remarks") {
            setCell(flexMSEntry->Row(), "Remarks", txtEntry->text());
            nextLine();
        } else {
            pick();
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmReturn::stepQuantity(int by)
{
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
    if (q > number(cell(line, "Issued"))) {
        tell(QStringLiteral("Quantity returned is greater than quantity issued."), ui::Icon::Warning);
        txtEntry->setFocus();
        return;
    }
    setCell(line, "Amount", twoPlaces(q.times(db::Money::fromCentavos(number(cell(line, "ActualAmount")).hundredths()))));
    setCell(line, "Returned", txtEntry->text());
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
    if (drug.QuantityIssued(admission(), code.trimmed()) == db::Quantity()) {
        if (!code.trimmed().isEmpty())
            tell(QStringLiteral("That medicine was not posted to the patient."));
        issued->DrugsORCSR = !m_csr;
        if (cell(line, "ChargeSlip").isEmpty()) {
            code = issued->ListIssuedbyDrugs(admission(), m_csr ? QStringLiteral("List of Issued Supplies") : QStringLiteral("List of Issued Medicines"));
            slip = issued->Chargeslip;
        } else {
            code = issued->ShowList(admission(), slip.trimmed(), lblPatInfo[2]->text());
        }
        txtEntry->setText(code);
    }
    if (code.trimmed().isEmpty()) {
        setCell(line, "Code", QString());
        txtEntry->setFocus();
        return;
    }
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
            tell(QStringLiteral("Pending return request was detected for this item with the same chargeslip."));
            txtEntry->clear();
            return;
        }
    }
    bool accepted = true;
    bool lookUp = true;
    for (int other = 1; other <= kLines; ++other) {
        if (cell(other, "ChargeSlip").trimmed() == slip.trimmed() && cell(other, "Code").trimmed() == code.trimmed()) {
            if (other != line) {
                tell(QStringLiteral("Drug code is already in line  %1.").arg(other));
                accepted = false;
            }
            lookUp = false;
            break;
        }
    }
    if (accepted && lookUp) {
        const QString store = QLatin1String(m_csr ? components::kSupplyClass : components::kMedicineClass);
        const bool found = gParameters().InventoryRoomClassRate() ? drug.SearchDrug(code, store, {}, lblPatInfo[9]->text())
                                                                  : drug.SearchDrug(code, store);
        if (!found) {
            accepted = false;
        } else {
            setCell(line, "Description", drug.DrugName + u' ' + drug.Description);
            setCell(line, "Stock", drug.Invent.StockOnHand.toString());
            setCell(line, "Price", drug.Invent.SellingPriceIn.toString());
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
            if (cell(line, "ChargeSlip").isEmpty())
                setCell(line, "ChargeSlip", issued->Chargeslip);
            setCell(line, "Amount", hashes(number(cell(line, "Returned")).times(db::Money::fromCentavos(number(cell(line, "ActualAmount")).hundredths()))));
        }
    }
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
    if (lineEmpty(line) || !ask(QStringLiteral("Are you sure to delete the item?")))
        return;
    for (int c = 1; c < flexMSEntry->Cols(); ++c)
        flexMSEntry->setTextMatrix(line, c, QString());
    lblPatInfo[6]->setText(u' ' + ReturnTotal());
    cmdClearRow->setEnabled(false);
    hideEditor();
    txtEntry->clear();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
}

void frmReturn::done(int r)
{
    if (!m_closing && HasCompleteReturnLine() && !ask(QStringLiteral("You have unsaved entry.  Do you wish to exit?")))
        return;
    ui::Dialog::done(r);
}

void frmReturn::post()
{
    try {
        if (IsAccountClosed(admission()))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    for (;;) {
        if (ValidateUser(1) && !gValidatedUserId.isEmpty())
            break;
        if (!ask(QStringLiteral("Selected transaction(s) will not be saved. \nAre you sure you want to return this medicine(s)?")))
            return;
    }
    if (!gIsAllowSupervisorCodeForCancellationOfCharges) {
        gSupervisorId.clear();
    } else {
        for (;;) {
            frmSupervisorAccessCode::instance().exec();
            if (!gSupervisorId.trimmed().isEmpty())
                break;
            if (!ask(QStringLiteral("Selected transaction(s) will not be saved. \nAre you sure you want to save/continue this transaction(s)?")))
                return;
        }
    }
    cmdPrintSave->setEnabled(false);
    std::vector<ReturnLine> lines;
    for (int line = 1; line <= kLines; ++line) {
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
                flexMSEntry->setFocus();
                refreshButtons();
                return;
            }
        }
    }
    if (lines.empty()) {
        refreshButtons();
        return;
    }
    const bool request = gParameters().NoDirectReturnSupplies();
    QString memo;
    try {
        GetServerDate();
        ReturnPost p;
        p.supplies = m_csr;
        p.request = request;
        p.hospNum = lblPatInfo[0]->text().trimmed();
        p.idNum = admission();
        p.doctor = lblPatInfo[3]->text().trimmed();
        p.room = lblPatInfo[4]->text().trimmed();
        p.userId = gValidatedUserId;
        p.supervisorId = gSupervisorId;
        p.reason = gValidationRemarks;
        p.stationId = gStationCode;
        p.when = gServerDate;
        memo = PostReturnLines(p, lines);
    } catch (const OverReturn &e) {
        tell(QStringLiteral("Row %1: Quantity returned is greater than quantity issued.").arg(QStringLiteral(" %1").arg(e.line)), ui::Icon::Warning);
        refreshButtons();
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        refreshButtons();
        return;
    }
    lblPatInfo[5]->setText(u' ' + memo);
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
    LoadWindow();
}
