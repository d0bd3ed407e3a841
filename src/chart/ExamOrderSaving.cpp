// The orders' "&Save" (frmFinal::cmdSave_Click): check, sign in, ask, write, then tell.
#include "chart/frmFinal.h"
#include "foundation/state/ClientRules.h"
#include "chart/orders/ExamOrderData.h"
#include "chart/orders/ExamPickerLists.h"
#include "chart/LabRequestForm.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "foundation/settings/Parameters.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

QString describe(const std::exception &e)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    return dbError ? dbError->description() : QString::fromUtf8(e.what());
}

// "&Save" comes back on whatever path the click ends.
class EnableOnExit {
public:
    explicit EnableOnExit(QPushButton *b) : m_b(b) {}
    ~EnableOnExit() { m_b->setEnabled(true); }
    EnableOnExit(const EnableOnExit &) = delete;
    EnableOnExit &operator=(const EnableOnExit &) = delete;

private:
    QPushButton *m_b;
};

} // namespace

void frmFinal::cmdSave_Click()
{
    try {
        saveOrders();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmFinal::saveOrders()
{
    EnableOnExit enable(sendRequests->cmdSave);
    if (IsAccountClosed())
        return;
    if (gNoRequestingAfterFinalNotice && IsDischargeNoticeSent(txtId->text())) {
        ui::MsgBox(QStringLiteral("Final discharge order was already sent for ") + txtPatient->text() + u'.', ui::Buttons::OK,
                   ui::Icon::Critical, QStringLiteral("Notification"));
        return;
    }
    if (orderColumns().text(*mshflexOrders, 1, "DEPT").isEmpty()) {
        ui::MsgBox(QStringLiteral("No data to save."), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return;
    }
    if (clientRules().examOrdersNeedAdmittingDiagnosis && !HasAdmittingDiagnosis(SharedConnection(), txtId->text())) {
        ui::MsgBox(QStringLiteral("Can't save request with a blank admitting diagnosis."), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Information"));
        return;
    }
    CheckPatientRoom();
    if (mPatientTransferred) {
        // her room is read again: the next order is for the room she lies in now, not refused
        // the same way at every try
        if (gPatientSearch && gPatientSearch->ValidateAdmission(txtId->text()))
            showRoom(gPatientSearch->Admission);
        unloadExamPickers();
        Form_Initialize();
        return;
    }
    while (!ValidateUser(0)) {
        if (ui::MsgBox(QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?"),
                       ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation")) == ui::Answer::Yes)
            continue;
        Get_CanPenProc();
        unloadExamPickers();
        Form_Initialize();
        return;
    }
    sendRequests->cmdSave->setEnabled(false);
    AskRequestingDoctor();
    // A failed save keeps the orders for the nurse to save again; a committed one empties them
    // before the reload, which may fail, so a second "&Save" cannot send them twice.
    if (SaveExamOrders()) {
        unloadExamPickers();
        Form_Initialize();
    }
    Get_CanPenProc();
}

void frmFinal::CheckPatientRoom()
{
    mPatientTransferred = false;
    if (const auto moved = CheckPatientRoomChange(SharedConnection(), txtId->text(), txtPno->text(), txtRoom->text())) {
        ui::MsgBox(QStringLiteral("Patient is transferred to room ") + moved->roomId + QStringLiteral("  -") + moved->stationId);
        mPatientTransferred = true;
    }
}

bool frmFinal::SaveExamOrders()
{
    // Never an earlier save's slip (maybe another patient's) on this save's form.
    gReferenceNum.clear();
    ExamOrderBatch batch;
    batch.admission = gCurrentChart.admission;
    batch.userId = gValidatedUserId;
    batch.doctorCode = gRequestingDoctorCode;
    batch.doctorName = gRequestingDoctorName;
    batch.stationCode = gStationCode;
    batch.transplantId = gTransplantId;
    batch.dialysisId = gDialysisId;
    batch.sendSchedule = gParameters().ShowSchedExamReq();
    if (!gOrderSchedule.isEmpty())
        batch.schedule = ui::parseDate(gOrderSchedule);
    batch.charging = {gIsLBDirectCharging, gIsXRDirectCharging, gIsUSDirectCharging, gIsCTDirectCharging, gIsHSDirectCharging};
    for (int r = 1; r < mshflexOrders->Rows(); ++r)
        batch.lines.push_back(OrderLineAt(*mshflexOrders, r));

    ExamOrderResult result;
    try {
        result = WriteExamOrders(SharedConnection(), batch);
    } catch (const std::exception &e) {
        // a refusal is the nurse's to read as it stands; the orders stay for her
        if (const auto *dbError = dynamic_cast<const db::DbError *>(&e); dbError && dbError->number() == db::DbError::Refused) {
            // moved meanwhile: the header reads her again, the orders are priced for her class now
            Admission held = gCurrentChart.admission;
            if (TellFailedSave(e, held))
                try {
                    RepriceOrders(*mshflexOrders, gExamRateClass);
                } catch (const std::exception &again) {
                    ShowErrorNotice(again);
                }
        } else
            ui::MsgBox(QStringLiteral("Error While Saving Request  ") + describe(e));
        return false;
    }
    gServerDate = result.serverDate;
    if (result.labCharged) {
        gRequestNum = result.requestNum;
        gReferenceNum = result.referenceNum;
    }
    if (result.laboratory) {
        // The requests are saved: a form that fails must not make the nurse order them again.
        try {
            PrintLabRequestForm(*this);
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    }
    gOrderSchedule.clear();
    return true;
}
