// "&Save", "Send Final Discharge Order to Billing" and "Close" of the case-rate order: the
// checks and questions first, then one save through the order's data unit, then the telling.
#include "discharge/caserate/CaseRateLayout.h"
#include "foundation/state/ClientRules.h"
#include "foundation/BabyName.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/order/CaseRateOrderSend.h"
#include "discharge/order/OrderSteps.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/frmCustomMessage.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// Title shared by several of the message boxes below.
const QString kNotificationDot = QStringLiteral("Notification.");
// the question names the baby: twins lie side by side
QString sendQuestion()
{
    return QStringLiteral("Are you sure you want to Send Final Discharge Order of %1 to the Billing department?")
        .arg(WholeNamedBaby(gCurrentChart.patientName, gCurrentChart.admission.idNum));
}

// A doctor's amount as its grid shows it ("12,500"); none for an empty cell.
std::optional<db::Money> amountOf(const QString &shown)
{
    const QString text = shown.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not an amount.").arg(text));
    return m;
}

void showAlreadyProcessed()
{
    ui::MsgBox(QStringLiteral("Sorry, transaction will not proceed. Discharge notice was already processed. "
                              "Please contact the Billing department."),
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Warning"));
}

// True when the order was written; else tells why not.
bool saved(CaseRateOrderResult result)
{
    switch (result) {
    case CaseRateOrderResult::Saved:
        return true;
    case CaseRateOrderResult::TankOpen:
        ui::MsgBox(QStringLiteral("You can't send discharge order right now, please turn- off the tank first."), ui::Buttons::OK,
                   ui::Icon::Critical, QStringLiteral("Notification"));
        break;
    case CaseRateOrderResult::Processed:
        showAlreadyProcessed();
        break;
    case CaseRateOrderResult::AlreadySent:
        ui::MsgBox(QStringLiteral("Sorry, discharge order was already sent for this patient."), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Notification"));
        break;
    // Returns false without a message, because written() has already shown the other station's
    // order.
    case CaseRateOrderResult::SentElsewhere: // told with the other station's order
        break;
    }
    return false;
}

} // namespace

// Index 0 saves, index 1 sends, and any other index closes the dialog unsaved. Every editor is
// hidden first, so no half-typed cell lies over the grids. The server date is read before the
// checks. Any exception from checking, gathering or writing is reported with the admission, and
// the dialog is accepted only after a successful write.
void frmHBPSCaseRate::Command1_Click(int index)
{
    for (QLineEdit *editor : {txtEntry, txtCase1Dr, txtCase2Dr, txtDiagEntry})
        editor->hide();
    if (index != 0 && index != 1) {
        reject();
        return;
    }
    try {
        GetServerDate();
        if (!(index == 0 ? saveOrder() : sendOrder()))
            return;
    } catch (const std::exception &e) {
        ShowOrderSaveFailure(e, m_admission);
        return;
    }
    accept();
}

// With the send button disabled, a save is refused when PhilHealth benefits are already computed,
// or when the revoke button is disabled too.
bool frmHBPSCaseRate::saveOrder()
{
    if (!Command1[1]->isEnabled()) {
        if (IsPhilHealthComputed(gCurrentChart.admission.idNum)) {
            ui::MsgBox(QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of ") + gCurrentChart.patientName.toUpper() +
                           QStringLiteral(" was already computed. Please contact the Billing department."),
                       ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Warning"));
            return false;
        }
        if (!cmdRevoke->isEnabled()) {
            showAlreadyProcessed();
            return false;
        }
    }
    if (!passesOrderChecks(false))
        return false;
    // Repeats until the user validates or the nurse answers anything but Yes.
    while (!ValidateUser(0)) {
        if (ui::MsgBox(QStringLiteral("You have entered invalid user information.\r\nAre you sure you want to save Discharge Order?"),
                       ui::Buttons::YesNo, ui::Icon::Information, kNotificationDot) != ui::Answer::Yes)
            return false;
    }
    // another station or billing may have moved the order on since the form read it
    if (!written(gatherOrder(false)))
        return false;
    // The reminder to send is shown only while sending is still possible.
    if (Command1[1]->isEnabled())
        ShowCustomMessage(QStringLiteral("Discharge order successfully saved! \r\n\r\n"
                                         "Please click 'Send Final Discharge Order to Billing' when ready."));
    return true;
}

// Runs the send-mode checks and the CF4 check. Then comes a loop: each round asks for confirmation
// and validates the user. A failed validation repeats the question with a warning, and any answer
// but Yes stops the send unsaved.
bool frmHBPSCaseRate::sendOrder()
{
    if (!passesOrderChecks(true))
        return false;
    if (!OrderCF4Complete(gCurrentChart.admission.idNum))
        return false;
    for (;;) {
        if (ui::MsgBox(sendQuestion(), ui::Buttons::YesNo, ui::Icon::Question, kNotificationDot, 2) != ui::Answer::Yes)
            return false;
        if (ValidateUser(0))
            break;
        if (ui::MsgBox(QStringLiteral("You have entered invalid user information! Selected transaction(s) will not be saved! \r\n") +
                           sendQuestion(),
                       ui::Buttons::YesNo, ui::Icon::Information, kNotificationDot) != ui::Answer::Yes)
            return false;
    }
    GetServerDate(); // the notice's time is the send's
    return written(gatherOrder(true));
}

// SaveCaseRateOrder fills other only when it reports SentElsewhere. Only then is the other order
// described and the notice rechecked; every other result goes through saved().
bool frmHBPSCaseRate::written(const CaseRateOrder &o)
{
    DischargeOrderSentElsewhere other;
    const CaseRateOrderResult result = SaveCaseRateOrder(o, &other);
    if (result != CaseRateOrderResult::SentElsewhere)
        return saved(result);
    ui::MsgBox(OrderSentElsewhereText(other, o.notice.patientName, o.notice.admission.idNum), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    Check_Notice(); // the nurse sees the other station's order before she acts again
    return false;
}

// The checks run in order: fee texts, ICD codes, final diagnosis, professional fees. The first
// failure shows its message and returns false. send only chooses how an invalid ICD is told.
bool frmHBPSCaseRate::passesOrderChecks(bool send)
{
    // a fee left unconfirmed with a letter in it is never read as another figure
    if (caseRateLayout())
        for (const ui::FlexGrid *fg : {flxCaseRate1Dr, flxCaseRate2Dr, mshflxPF})
            for (int row = 1; row < fg->Rows(); ++row)
                if (const QString amount = doctorFeeColumns().text(*fg, row, "Amount"); !isFeeAmountText(amount)) {
                    ui::MsgBox(QStringLiteral("The fee of %1, %2, is not an amount. Please type it again.")
                                   .arg(doctorFeeColumns().text(*fg, row, "Name").trimmed(), amount.trimmed()),
                               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
                    return false;
                }
    const ui::FlexGrid &g = *mshflxICD;
    bool diagnosis = false, firstTagged = false, caseRate = false;
    if (gUseICDNurseDischarge) {
        // Only the first non-empty ICD is validated; diagnosis then means at least one code is
        // present.
        for (int row = 1; row < g.Rows(); ++row) {
            const QString code = caseRateDiagnosisColumns().text(g, row, "ICD");
            if (code.isEmpty())
                continue;
            if (!IsValidICDCode(code)) {
                const QString text = code + QStringLiteral(" is an invalid ICD. Please double-check the code.");
                if (send)
                    ShowCustomMessage(text);
                else
                    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
                return false;
            }
            diagnosis = true;
            break; // later rows were checked as they were entered
        }
        // True when any ICD cell carries the first case-rate tag colour.
        for (int row = 1; row < g.Rows() && !firstTagged; ++row)
            firstTagged = g.CellBackColor(row, caseRateDiagnosisColumns().col("ICD")) == kFirstCaseRateColour;
        // True when any row has a case rate that is not "No Case Rate.", compared
        // case-insensitively.
        for (int row = 1; row < g.Rows() && !caseRate; ++row) {
            const QString rate = caseRateDiagnosisColumns().text(g, row, "CaseRate");
            caseRate = !rate.isEmpty() && rate.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0;
        }
    }
    const QString finalDiagnosis = QStringLiteral("Patient's final diagnosis must be entered before sending discharge order.");
    if (gIsClearFinalDiag) {
        if (gUseICDNurseDischarge) {
            if (!diagnosis) {
                ShowCustomMessage(finalDiagnosis);
                return false;
            }
            if (gRequireCaseRateTag && caseRate && !firstTagged) {
                ui::MsgBox(QStringLiteral("Please tag PHIC First Case Rate."), ui::Buttons::OK, ui::Icon::Information, kNotificationDot);
                return false;
            }
        } else if (txtMedDiagnosis && txtMedDiagnosis->toPlainText().trimmed().isEmpty()) {
            ShowCustomMessage(finalDiagnosis);
            txtMedDiagnosis->setFocus();
            return false;
        }
    }
    if (gRequireNurseMedicalFee) {
        const QString feesMissing = QStringLiteral("Professional fees must be entered before sending discharge order.");
        if (caseRateLayout()) {
            const int first = SumGridAmounts(*flxCaseRate1Dr), second = SumGridAmounts(*flxCaseRate2Dr);
            // The sum is taken in 64 bits so adding three int sums cannot overflow. All three at
            // zero means no fees at all. Each case-rate grid must still reach its own minimum even
            // when the others hold amounts.
            if (qint64(first) + second + SumGridAmounts(*mshflxPF) == 0) {
                ShowCustomMessage(feesMissing);
                return false;
            }
            if (first < FirstCaseRatePF) {
                ShowCustomMessage(caseRateMinimumMessage(1, FirstCaseRatePF, gMultipleDxNurseCaseRate));
                return false;
            }
            if (second < SecondCaseRatePF) {
                ShowCustomMessage(caseRateMinimumMessage(2, SecondCaseRatePF, gMultipleDxNurseCaseRate));
                return false;
            }
        } else if (txtMedicalFees && txtMedicalFees->toPlainText().trimmed().isEmpty()) {
            ShowCustomMessage(feesMissing);
            txtMedicalFees->setFocus();
            return false;
        }
    }
    return true;
}

// Relies on gValidatedUserId and gServerDate, which are set by the validation and GetServerDate
// calls made before it. Status "F" marks a send and "S" a save.
CaseRateOrder frmHBPSCaseRate::gatherOrder(bool send)
{
    CaseRateOrder o;
    DischargeOrderSend &n = o.notice;
    n.admission = m_admission;
    n.user = gValidatedUserId;
    n.sent = gServerDate;
    n.ordered = QDateTime(dtpOrder->date(), dtpOrderTime->time());
    n.billUpTo = dtpBill->date().startOfDay();
    n.operation = operationAt();
    if (txtMedicalFees) { // else both come from the grids below
        n.diagnosis = txtMedDiagnosis->toPlainText();
        n.fees = txtMedicalFees->toPlainText();
    }
    n.remarks = txtRemarks->toPlainText();
    n.status = send ? QStringLiteral("F") : QStringLiteral("S");
    n.patientName = gCurrentChart.patientName.trimmed();
    n.patientType = QStringLiteral("I");
    n.station = QVariant();
    n.autoDate = gIsAutoSavingOfDischargeOrderDateTime ? 1 : 0;
    o.saveAfterSend = clientRules().caseRateSendSaves;
    o.loaded = m_loaded;

    const ui::FlexGrid &g = *mshflxICD;
    if (gUseICDNurseDischarge) {
        o.writeDiagnoses = true;
        QStringList diagnoses;
        for (int row = 1; row < g.Rows(); ++row) {
            const QString code = caseRateDiagnosisColumns().text(g, row, "ICD"), rvs = caseRateDiagnosisColumns().text(g, row, "RVS");
            // Rows with neither ICD nor RVS are skipped. An RVS-only row still yields a code row
            // with an empty code but adds no diagnosis text.
            if (code.isEmpty() && rvs.isEmpty())
                continue;
            // a procedure row shows the procedure: its diagnosis is kept in the hidden column
            const QString icdDescription = caseRateDiagnosisColumns().text(g, row, rvs.isEmpty() ? "Description" : "Copy");
            if (!code.isEmpty()) {
                o.diagnosisCodes << code;
                diagnoses << icdDescription;
            }
            const ui::OleColor tag = g.CellBackColor(row, caseRateDiagnosisColumns().col("ICD"));
            // The tag is "1" or "2" from the ICD cell's back colour, and empty otherwise. The last
            // field, the procedure's description, is filled only for RVS rows.
            o.codeRows.push_back({tag == kFirstCaseRateColour    ? QStringLiteral("1")
                                  : tag == kSecondCaseRateColour ? QStringLiteral("2")
                                                                 : QString(),
                                  rvs, code, icdDescription,
                                  rvs.isEmpty() ? QString() : caseRateDiagnosisColumns().text(g, row, "Description")});
        }
        // The diagnosis texts, not the codes, are joined, for example "Dengue fever; Pneumonia".
        n.diagnosis = diagnoses.join(QStringLiteral("; "));
    }
    if (caseRateLayout()) {
        o.writeFees = true;
        QStringList feeLines;
        const ui::FlexGrid *grids[] = {flxCaseRate1Dr, flxCaseRate2Dr, mshflxPF};
        // The index matches o.fees: 0 is the first case rate, 1 the second, 2 other doctors. The
        // grid row number travels with each fee.
        for (size_t i = 0; i < 3; ++i)
            for (int row = 1; row < grids[i]->Rows(); ++row) {
                const QString id = doctorFeeColumns().text(*grids[i], row, "ID");
                if (id.isEmpty())
                    continue; // its order number stays unused
                const QString name = doctorFeeColumns().text(*grids[i], row, "Name"),
                              amount = doctorFeeColumns().text(*grids[i], row, "Amount");
                o.fees[i].push_back({id, name, amountOf(amount), row});
                // Each line is the name, 15 spaces, and the amount as the grid shows it.
                feeLines << name + QString(15, u' ') + amount;
            }
        n.fees = feeLines.join(QStringLiteral("\r\n"));
        QStringList procedures; // none while the diagnosis grid is not in use
        for (int row = 1; gUseICDNurseDischarge && row < g.Rows(); ++row)
            if (const QString rvs = caseRateDiagnosisColumns().text(g, row, "RVS"); !rvs.isEmpty())
                procedures << caseRateDiagnosisColumns().text(g, row, "Description") + u'(' + rvs + u')';
        n.procedure = procedures.join(QStringLiteral("; "));
    } else {
        // Without the case-rate layout, an unchecked operation option is sent as "NONE" and saved
        // as empty. Otherwise the operation text is used when that field exists.
        n.procedure = !optWithOperation[0]->isChecked() ? (send ? QStringLiteral("NONE") : QString())
                      : txtOperation                    ? txtOperation->toPlainText()
                                                        : QString();
    }
    if (send) {
        o.checkTank = gIsAllowOpenCloseTank;
        // Checklist items whose Status is 2 are collected by ItemNo, but only when both the frame
        // and the grid are enabled; otherwise doneItems keeps its default.
        if (fraCheckList->isEnabled() && mshFlexCheckList->isEnabled()) {
            const ui::ColumnTable &checks = caseRateCheckListColumns();
            std::vector<int> done;
            for (int row = 1; row < mshFlexCheckList->Rows(); ++row)
                if (db::val(checks.text(*mshFlexCheckList, row, "Status")) == 2)
                    done.push_back(int(db::val(checks.text(*mshFlexCheckList, row, "ItemNo").trimmed())));
            o.doneItems = std::move(done);
        }
    }
    return o;
}
