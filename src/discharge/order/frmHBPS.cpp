/*
 * Builds and runs the plain discharge order dialog for the admission that is open in the chart
 * when the dialog loads. exec() runs Form_Load, which copies that admission into members and fills
 * the dialog. The pickers are bounded and filled either from the stored notice through
 * Check_Notice or from today's server date and the admission history. Form_Load then starts the
 * notice watch, and done() stops it however the dialog closes. Send runs a chain of checks, a
 * confirmation and user validation before it builds a DischargeOrderSend, and revoke confirms and
 * then revokes. m_loading mutes the pickers' bound handlers while the code sets dates itself, and
 * m_loaded carries the order as last read into the send.
 */
#include "discharge/order/frmHBPS.h"
#include "discharge/DischargeData.h"
#include "foundation/BabyBanner.h"
#include "foundation/BabyName.h"
#include "components/CurrentUser.h"
#include "components/KeyPress.h"
#include "components/search/PatientSearch.h"
#include "discharge/order/DischargeOrderData.h"
#include "discharge/order/NoticeStatus.h"
#include "discharge/order/OrderSteps.h"
#include "discharge/order/OrderWidgets.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using ui::kNotification;
const QString kConfirmation = QStringLiteral("Confirmation");
const QString kProcessed = QStringLiteral("Sorry, patient's discharge order was already processed by Billing department.");
// The pattern that both the billing date panel and the notice date panel are formatted with.
const QString kNoticeStamp = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Wraps one content widget in a named, captioned frame with small margins. The diagnosis, fees and
// remarks frames are made this way, and each gets stretch 1 in its column.
QGroupBox *group(QWidget *parent, const char *name, const QString &caption, QWidget *content)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 6);
    l->addWidget(content);
    return g;
}

} // namespace

frmHBPS::frmHBPS()
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    // no control box, no minimize or maximize button
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *fraInfo = new QGroupBox(QStringLiteral("Discharge Information"), this);
    fraInfo->setObjectName(QStringLiteral("fraDischarge"));
    dtpOrder = ui::datePicker(fraInfo, "dtpOrder");
    dtpOrderTime = orderTimePicker(fraInfo, "dtpOrderTime");
    dtpBill = ui::datePicker(fraInfo, "dtpBill");
    auto *info = new QGridLayout(fraInfo);
    info->addWidget(ui::label(QStringLiteral("Ordered Date"), dtpOrder), 0, 0);
    info->addWidget(dtpOrder, 0, 1);
    info->addWidget(ui::label(QStringLiteral("Ordered Time "), dtpOrderTime), 1, 0);
    info->addWidget(dtpOrderTime, 1, 1);
    info->addWidget(ui::label(QStringLiteral("Bill Up To"), dtpBill), 2, 0);
    info->addWidget(dtpBill, 2, 1);
    // Only the empty third column stretches, so the label column and the picker column keep their
    // natural widths.
    info->setColumnStretch(2, 1);

    txtMedDiagnosis = ui::memo(this, "txtMedDiagnosis");
    txtMedicalFees = ui::memo(this, "txtMedicalFees");
    txtRemarks = ui::memo(this, "txtRemarks");
    txtOperation = ui::memo(this, "txtOperation");
    // Tab moves focus out of each memo instead of typing a tab, and each memo is at least 900
    // twips high, converted to pixels for this screen.
    for (QTextEdit *memo : {txtMedDiagnosis, txtMedicalFees, txtRemarks, txtOperation}) {
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(ui::twipsToPixelsY(900, this));
    }
    auto *fees = new QWidget(this);
    lblMed = new QLabel(QStringLiteral("Doctor Name                                Amount"), fees);
    lblMed->setObjectName(QStringLiteral("lblMed"));
    auto *feesLayout = new QVBoxLayout(fees);
    feesLayout->setContentsMargins(0, 0, 0, 0);
    feesLayout->addWidget(lblMed);
    feesLayout->addWidget(txtMedicalFees);

    auto *fraOperation = new QGroupBox(QStringLiteral("Operation Information"), this);
    fraOperation->setObjectName(QStringLiteral("fraOperation"));
    // Index 0 is Yes and index 1 is No. The click handlers below rely on this order when they pass
    // i == 0 to setOperation.
    optWithOperation = {new QRadioButton(QStringLiteral("Yes"), fraOperation), new QRadioButton(QStringLiteral("No"), fraOperation)};
    optWithOperation[0]->setObjectName(QStringLiteral("optWithOperation_0"));
    optWithOperation[1]->setObjectName(QStringLiteral("optWithOperation_1"));
    dtpOperation = ui::datePicker(fraOperation, "dtpOperation");
    dtpOperTime = orderTimePicker(fraOperation, "dtpOperTime");
    auto *operation = new QGridLayout(fraOperation);
    auto *with = new QHBoxLayout;
    with->addWidget(new QLabel(QStringLiteral("With Operation ?"), fraOperation));
    with->addWidget(optWithOperation[0]);
    with->addWidget(optWithOperation[1]);
    with->addStretch(1);
    operation->addLayout(with, 0, 0, 1, 2);
    operation->addWidget(ui::label(QStringLiteral("Operation Date"), dtpOperation), 1, 0);
    operation->addWidget(dtpOperation, 1, 1);
    operation->addWidget(ui::label(QStringLiteral("Operation Time"), dtpOperTime), 2, 0);
    operation->addWidget(dtpOperTime, 2, 1);
    operation->addWidget(ui::label(QStringLiteral("Operation Procedure "), txtOperation), 3, 0, 1, 2);
    operation->addWidget(txtOperation, 4, 0, 1, 2);
    // No starts checked, which matches the disabled operation widgets that Form_Load sets up.
    optWithOperation[1]->setChecked(true);

    Command1 = {ui::button(this, "Command1_0", QStringLiteral("&Send Final Discharge Notice to Billing")),
                ui::button(this, "Command1_1", QStringLiteral("&Close"))};
    cmdRevoke = ui::button(this, "cmdRevoke", QStringLiteral("&Revoke Discharge Order"));
    // Stays disabled until Check_Notice finds a stored notice whose buttons allow a revoke.
    cmdRevoke->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRevoke);
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);

    // orderStatusBar fills Panel in order. Form_Load later writes the user's code to Panel[1], the
    // billing date to Panel[3] and the notice date to Panel[5].
    StatusBar1 = orderStatusBar(this, Panel);

    auto *left = new QVBoxLayout;
    left->addWidget(fraInfo);
    left->addWidget(group(this, "fraDiagnosis", QStringLiteral("Final Diagnosis"), txtMedDiagnosis), 1);
    left->addWidget(group(this, "fraMedical", QStringLiteral("Medical Fees"), fees), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fraOperation, 1);
    right->addWidget(group(this, "fraRemarks", QStringLiteral("Remarks"), txtRemarks), 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    lblBaby = BabyBanner(this);
    auto *all = new QVBoxLayout(this);
    all->addWidget(lblBaby);
    all->addLayout(columns, 1);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);
    // The starting size is given in twips (10200 by 7800) and converted to pixels for this screen.
    resize(ui::twipsToPixelsX(10200, this), ui::twipsToPixelsY(7800, this));

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    for (QTextEdit *memo : {txtMedDiagnosis, txtMedicalFees, txtOperation, txtRemarks})
        capitalsUnlessDisabled(memo);

    // Clicking either radio button reapplies the operation picker's bounds, then enables the
    // operation widgets for Yes (index 0) or disables them for No.
    for (int i = 0; i < 2; ++i)
        connect(optWithOperation[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            boundOperation();
            setOperation(i == 0);
        });
    // Pairs each date picker with its bound method. Both a date change and the end of an edit
    // reapply the bounds, so they follow gServerDate after GetServerDate refreshes it. While
    // m_loading is set, the loading code sets bounds and dates itself and the handlers do nothing.
    const std::pair<QDateEdit *, void (frmHBPS::*)()> pickers[] = {
        {dtpOrder, &frmHBPS::boundOrder}, {dtpBill, &frmHBPS::boundBill}, {dtpOperation, &frmHBPS::boundOperation}};
    for (const auto &[picker, bound] : pickers) {
        connect(picker, &QDateEdit::dateChanged, this, [this, bound] {
            if (!m_loading)
                (this->*bound)();
        });
        connect(picker, &QDateEdit::editingFinished, this, [this, bound] {
            if (!m_loading)
                (this->*bound)();
        });
    }
    connect(Command1[0], &QPushButton::clicked, this, &frmHBPS::sendFinal);
    // Close rejects. Send and revoke end the dialog themselves, and only when they succeed.
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPS::revoke);
    // The watch reads strNoticeStatus through this lambda, so it sees the status that Check_Notice
    // last stored.
    Timer1 = new NoticeWatch(this, [this] { return strNoticeStatus; });
}

// The date of gServerDate, the server clock as GetServerDate last refreshed it, not the local
// clock.
QDate frmHBPS::today() const
{
    return gServerDate.date();
}

// Any std::exception thrown by the load shows the error notice and answers Rejected, and the
// dialog is never shown.
int frmHBPS::exec()
{
    try {
        Form_Load();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return QDialog::Rejected;
    }
    return ui::Dialog::exec();
}

// accept and reject both end here, so the notice watch stops whichever way the dialog closes.
void frmHBPS::done(int r)
{
    Timer1->stop();
    ui::Dialog::done(r);
}

void frmHBPS::Form_Load()
{
    // Both date panels are cleared first, so they stay empty unless a stored notice fills them
    // below.
    Panel[3]->clear();
    Panel[5]->clear();
    // The operation widgets start disabled; Check_Notice enables them only for an order with an
    // operation.
    setOperation(false);
    // a text longer than its column would only fail at the send
    const DischargeOrderTextLimits limits = ReadDischargeOrderTextLimits();
    ui::setMemoLimit(txtMedDiagnosis, limits.diagnosis);
    ui::setMemoLimit(txtOperation, limits.procedure);
    ui::setMemoLimit(txtMedicalFees, limits.fees);
    ui::setMemoLimit(txtRemarks, limits.remarks);
    // Without the patient component the admission cannot be checked, so the load fails here and
    // exec shows the error.
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    // the form's baby from here on, whatever chart opens meanwhile
    m_idNum = gCurrentChart.admission.idNum;
    m_patientName = gCurrentChart.patientName.trimmed();
    m_patientType = gCurrentChart.patientType();
    // The trimmed number is used for the lookup and the titles, while m_idNum keeps the chart's
    // value as it was for the notice reads and the send.
    const QString idNum = m_idNum.trimmed();
    if (!gPatientSearch->ValidateAdmission(idNum))
        throw db::DbError(db::DbError::General, QStringLiteral("The admission %1 is not found.").arg(idNum));
    // A reference into the patient component's current admission, which ValidateAdmission has just
    // filled.
    components::AdmissionRecord &adm = gPatientSearch->Admission;
    m_admissionDate = adm.AdmissionDate.date();
    m_admission = ChartAdmissionOr(adm);
    setWindowTitle(TitleForBaby(QStringLiteral("Discharge Order"), m_patientName, idNum));
    setBabyBanner(*lblBaby, m_patientName, idNum);
    GetServerDate(); // today bounds the dates of either kind of order
    // the admission as read above: the whole load is one moment
    if (Check_Notice()) {
        // The billing date panel is filled only for an admission that has a stored notice, and
        // stays empty when the admission's billing date is invalid.
        Panel[3]->setText(adm.BillingDate.isValid() ? ui::formatDate(adm.BillingDate, kNoticeStamp) : QString());
    } else {
        // With no notice, m_loading keeps the bound handlers quiet while the dates are set.
        // Ordered, Bill Up To and Operation all show the server's day and none can go earlier. The
        // operation date also cannot go later. The first change the user makes reapplies the bound
        // handlers, which lower the minimum to the admission date.
        m_loading = true;
        optWithOperation[1]->setChecked(true);
        for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
            d->setMinimumDate(today());
        dtpOperation->setMaximumDate(today());
        for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
            d->setDate(today());
        // Both times come from the same server reading as the dates.
        dtpOrderTime->setTime(gServerDate.time());
        dtpOperTime->setTime(gServerDate.time());
        // A new order proposes the diagnosis and procedures from the admission's history.
        txtMedDiagnosis->setPlainText(adm.History.FinalDiagnosis);
        txtOperation->setPlainText(adm.History.procedures);
        m_loading = false;
    }
    // The user's code is shown, or an empty panel when no user is current.
    Panel[1]->setText(gCurrentUser ? gCurrentUser->EmployeeCode : QString());
    Timer1->start();
}

bool frmHBPS::Check_Notice()
{
    const std::optional<DischargeOrderNotice> n = ReadDischargeOrderNotice(m_idNum);
    // Records the mark even when there is no notice. The send passes it on, so an order that
    // another station stored after this read can be detected.
    m_loaded = MarkOf(n);
    // With no notice, the status is cleared and the no-notice buttons are set. False tells
    // Form_Load to propose today's order instead.
    if (!n) {
        strNoticeStatus.clear();
        setButtons(noNoticeButtons());
        return false;
    }
    // Which buttons are enabled, and whether the notice date is shown, depend on the stored record
    // status.
    const NoticeButtons b = noticeButtons(n->RecordStatus);
    setButtons(b);
    m_loading = true;
    // With a notice, the order and operation dates range from the admission date to today. Bill Up
    // To has only a lower bound, because the latest date is left as the default invalid date.
    setPickerBounds(dtpOrder, m_admissionDate, today());
    setPickerBounds(dtpBill, m_admissionDate);
    setPickerBounds(dtpOperation, m_admissionDate, today());
    // An invalid Bill Up To falls back to today.
    dtpBill->setDate(n->BillUpTo.isValid() ? n->BillUpTo.date() : today());
    // "No" still sends the pickers' date, with no procedure ("NONE" from the case-rate form)
    const bool with = n->OperationDate.isValid() && !n->procedures.isEmpty() && n->procedures != u"NONE";
    // Example: a valid operation date with procedures "NONE" checks No. The operation date and
    // time are still loaded below, but their widgets stay disabled.
    optWithOperation[with ? 0 : 1]->setChecked(true);
    if (n->OperationDate.isValid()) {
        dtpOperation->setDate(n->OperationDate.date());
        dtpOperTime->setTime(n->OperationDate.time());
        txtOperation->setPlainText(n->procedures);
    }
    setOperation(with);
    // An invalid ordered date falls back to the server's current date and time.
    const QDateTime ordered = n->OrderedDate.isValid() ? n->OrderedDate : gServerDate;
    dtpOrder->setDate(ordered.date());
    dtpOrderTime->setTime(ordered.time());
    txtMedicalFees->setPlainText(n->medicalfees);
    txtRemarks->setPlainText(n->Remarks);
    txtMedDiagnosis->setPlainText(n->FinalDiagnosis);
    // The notice date is shown only when the status's buttons allow it and the stored date is
    // valid.
    Panel[5]->setText(b.noticeDate && n->Noticedate.isValid() ? ui::formatDate(n->Noticedate, kNoticeStamp) : QString());
    // The status is stored untrimmed and only after the form is filled, so the watch never sees a
    // status before its order is shown.
    strNoticeStatus = n->RecordStatus;
    m_loading = false;
    return true;
}

QString frmHBPS::ReadNoticeStatus()
{
    // Reads the notice again rather than using strNoticeStatus, so a send sees a status that
    // billing changed after the load.
    const std::optional<DischargeOrderNotice> n = ReadDischargeOrderNotice(m_idNum);
    return n ? n->RecordStatus.trimmed() : QString();
}

void frmHBPS::setButtons(const NoticeButtons &b)
{
    Command1[0]->setEnabled(b.send);
    cmdRevoke->setEnabled(b.revoke);
}

void frmHBPS::setOperation(bool with)
{
    // Yes enables the operation date, time and procedure, and No disables all three.
    for (QWidget *w : {static_cast<QWidget *>(dtpOperation), static_cast<QWidget *>(dtpOperTime), static_cast<QWidget *>(txtOperation)})
        w->setEnabled(with);
}

// The order and operation dates run from the admission date to today, and Bill Up To has no upper
// bound.
void frmHBPS::boundOrder() { setPickerBounds(dtpOrder, m_admissionDate, today()); }
void frmHBPS::boundBill() { setPickerBounds(dtpBill, m_admissionDate); }
void frmHBPS::boundOperation() { setPickerBounds(dtpOperation, m_admissionDate, today()); }

void frmHBPS::sendFinal()
{
    // The checks below run in a fixed order: unpaid assessments (only when that parameter is on),
    // a required final diagnosis, an open oxygen tank, an order already processed by billing, CF4
    // completeness, and finally confirmation with user validation. Each failed check returns and
    // leaves the form and the nurse's entries as they are.
    const QString idNum = m_idNum;
    try {
        if (gParameters().ChkUnpaidAssessDOrder() && HasUnpaidAssessments(idNum, QStringLiteral("NU"))) {
            ui::MsgBox(QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."),
                       ui::Buttons::OK, ui::Icon::Information, kNotification);
            return;
        }
        // Refreshes the server time before the checks run.
        GetServerDate();
        if (gIsClearFinalDiag && txtMedDiagnosis->toPlainText().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter Final Diagnosis."), ui::Buttons::OK, ui::Icon::Critical, kNotification);
            txtMedDiagnosis->setFocus();
            return;
        }
        if (gIsAllowOpenCloseTank && HasOpenOxygenTank(idNum)) {
            ui::MsgBox(QStringLiteral("You can't send discharge notice right now, please close the tank first."), ui::Buttons::OK,
                       ui::Icon::Critical, kNotification);
            return;
        }
        // A fresh status of "P" gets the message that billing already processed the order.
        if (ReadNoticeStatus() == u"P") {
            ui::MsgBox(kProcessed, ui::Buttons::OK, ui::Icon::Information, kNotification);
            return;
        }
        if (!OrderCF4Complete(idNum))
            return;
        if (!confirmAndValidate())
            return;
        // Refreshes the server time again after the dialogs, so the sent time is the moment of the
        // send rather than of the checks.
        GetServerDate();
        DischargeOrderSend s;
        s.admission = m_admission;
        s.user = gValidatedUserId;
        s.sent = gServerDate;
        // Joins the date picker and its time picker into one timestamp. The operation timestamp is
        // built the same way and is sent even when No is checked.
        s.ordered = QDateTime(dtpOrder->date(), dtpOrderTime->time());
        // Bill Up To is sent as the start of its day.
        s.billUpTo = dtpBill->date().startOfDay();
        s.operation = QDateTime(dtpOperation->date(), dtpOperTime->time());
        s.diagnosis = txtMedDiagnosis->toPlainText();
        // With No checked, the procedure is sent empty whatever the memo holds.
        s.procedure = optWithOperation[0]->isChecked() ? txtOperation->toPlainText() : QString();
        s.fees = txtMedicalFees->toPlainText();
        s.remarks = txtRemarks->toPlainText();
        s.status = QStringLiteral("F");
        s.patientName = m_patientName;
        s.patientType = m_patientType;
        s.station = QStringLiteral("NIC");
        // A returned value describes an order that another station stored after m_loaded was read.
        // Nothing is saved, and the form reloads that order instead of closing.
        if (const std::optional<DischargeOrderSentElsewhere> other = SendDischargeOrder(s, m_loaded)) {
            ui::MsgBox(OrderSentElsewhereText(*other, s.patientName, idNum), ui::Buttons::OK, ui::Icon::Information, kNotification);
            Check_Notice(); // the nurse sees what the other station sent before she does anything more
            return;
        }
    } catch (const std::exception &e) {
        // Any failure shows the save-failure notice and keeps the form open with its entries.
        ShowOrderSaveFailure(e, m_admission);
        return;
    }
    // The dialog closes only after a send that succeeded.
    accept();
}

bool frmHBPS::confirmAndValidate()
{
    // Loops until it gets an answer. Declining the first question returns false, and a user who
    // validates returns true. A failed validation asks whether to send anyway; Yes goes back to
    // the first question and validation, and No returns false.
    for (;;) {
        if (ui::MsgBox(QStringLiteral("Are you sure to send final discharge notice of %1 to the Billing department?")
                           .arg(WholeNamedBaby(m_patientName, m_idNum)), ui::Buttons::YesNo,
                       ui::Icon::Question, kConfirmation, 2) != ui::Answer::Yes)
            return false;
        if (ValidateUser(0))
            return true;
        if (ui::MsgBox(QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                      "Are you sure you want to save and send this discharge notice?"),
                       ui::Buttons::YesNo, ui::Icon::Information, kConfirmation) != ui::Answer::Yes)
            return false;
    }
}

void frmHBPS::revoke()
{
    // Nothing happens unless the revoke is confirmed; the second text is the question asked after
    // invalid user information.
    if (!ConfirmOrderRevoke(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"),
                            QStringLiteral("You have entered invalid user information! \r\n"
                                           "Are you sure you want to revoke  Discharge Order?"),
                            kConfirmation))
        return;
    try {
        // A false result means the revoke was refused. The refusal text for the admission is
        // shown, and the form still closes.
        if (RevokeDischargeOrder(m_admission, gValidatedUserId, gValidationRemarks))
            ui::MsgBox(QStringLiteral("Discharge Order Successfully Revoked."), ui::Buttons::OK, ui::Icon::Warning);
        else // another station revoked it, or billing took it, since the form was read
            ui::MsgBox(OrderRevokeRefusal(m_admission), ui::Buttons::OK, ui::Icon::Information, kNotification);
    } catch (const std::exception &e) {
        // An exception shows the error notice and keeps the form open.
        ShowErrorNotice(e);
        return;
    }
    reject();
}

void ShowHBPS()
{
    // The form lives on the stack for the length of the modal exec.
    frmHBPS form;
    form.exec();
}
