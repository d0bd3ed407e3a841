#pragma once
// The write half of the chart's exam-order save: no windows, no module-level state. The
// chart gathers one ExamOrderBatch and tells the nurse the outcome; tests and the benchmark
// call WriteExamOrders directly.
#include "foundation/admission/Admission.h"
#include "foundation/ExamOrderRow.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// One row of the orders grid with the STAT bypass it came in through.
struct ExamOrderLine {
    ExamOrderRow order;
    QString supervisorId;  // the supervisor who let it past the cash-basis condition; "" when none
    QString bypassRemarks; // what that supervisor's sign-in left ("Allowed ")
};

// Which departments' requests are charged directly as they are saved (the hospital settings).
struct DirectCharging {
    bool laboratory = false, xray = false, ultrasound = false, ct = false, heartStation = false;
};

struct ExamOrderBatch {
    Admission admission; // the chart's, as its header read it
    QString userId;      // the nurse whose sign-in accepted the save
    QString doctorCode;  // the requesting doctor
    QString doctorName;
    QString stationCode;
    QString transplantId;
    QString dialysisId;
    bool sendSchedule = false; // ShowSchedExamReq: every request carries `schedule`
    QDateTime schedule;        // invalid when no exam was given one
    DirectCharging charging;
    std::vector<ExamOrderLine> lines;
};

struct ExamOrderResult {
    QDateTime serverDate;    // the server's clock as the save began
    QStringList requestNums; // one per line, in order
    bool laboratory = false; // some line went to the laboratory
    bool labCharged = false; // the laboratory's direct charging ran
    QString requestNum;      // then: the save's first laboratory request
    QString referenceNum;    //       and the charge slip that covered it
};

// Sends every line as a request of its department in one transaction on `c` (joined when one
// is open): the admission taken through the gate first, then the user's work rows of this workstation emptied, one request per line, a
// laboratory work row per laboratory line, a bill-adjustment note per bypassed line (under
// the request number that line got), then the direct charging of the laboratory, X-ray,
// ultrasound, CT and heart station as `charging` asks. Every value is bound and typed.
// AdmissionChangedSince when the baby was discharged, moved or re-accounted since the chart
// read her, or the nurse lost the right to request; DbError when a statement fails or an
// amount is not a number. Then everything is rolled back (a joined caller's transaction is
// doomed) and nothing of the batch stays.
ExamOrderResult WriteExamOrders(db::Connection &c, const ExamOrderBatch &batch);

// The admission's room when it is no longer `room` (RoomID and StationID, "" for Null);
// nullopt while the patient is still there. DbError when the check fails.
struct RoomChange {
    QString roomId, stationId;
};
std::optional<RoomChange> CheckPatientRoomChange(db::Connection &c, const QString &idNum, const QString &hospNum, const QString &room);

// Client "KORB": whether the admission may send requests: False for a blank (empty) admitting
// diagnosis and for an admission without a history row. DbError when the read fails.
bool HasAdmittingDiagnosis(db::Connection &c, const QString &idNum);
