#pragma once
// Answers of the questions the order flows ask. Written by the unsent-requests message
// (chart/frmMessage) and the exam remarks dialog; the chart's load empties the schedule.
#include <QString>

extern bool gMessageYes; // answer of the unsent-requests message
// Scheduled date and time of the exam being ordered, "MM/DD/YYYY HH:MM:SS AM/PM"; "" when none.
extern QString gOrderSchedule;

// The exam remarks dialog's answers for the exam being added (foundation/exams/frmRemarks);
// the callers copy them into the new order row. Reset each time the dialog loads.
extern QString gOrderStat;             // "Y" or "N"
extern QString gOrderRemarks;
extern QString gOrderReason;           // reason of a radiology procedure
extern bool gOrderAMPickUp;
extern bool gOrderPortable;
extern QString gOrderRequestingDoctor; // reader code (client TIB, heart station)
extern QString gOrderOnCall;           // on-call remarks (client TIB, heart station)
extern bool gRemarksCancelled;         // the nurse left the dialog without confirming
// Department of the exam entry that is open; set by its opener, emptied by a confirmation.
extern QString gOrderDept;
// Price text of the exam order row being added by a pick ("" when the exam has no price).
extern QString gOrderAmount;
// The requesting doctor dialog's answer (foundation/exams/frmRequestingDoctor): "" and ""
// unless the nurse confirmed one. Code "0" for a doctor without a code.
extern QString gRequestingDoctorCode;
extern QString gRequestingDoctorName;

// The laboratory's direct charging in the chart's last exam-order save
// (chart/orders/ExamOrderSaving): its first laboratory request and the charge slip that
// covered it. gReferenceNum is emptied as every such save starts; the laboratory request
// form prints it.
extern QString gRequestNum;
extern QString gReferenceNum;

// The action picked in the case-rate order's diagnosis menu (discharge/caserate): 0 first
// case rate, 1 second, 2 untag, 3 edit the ICD description, 4 the RVS one, 5 none.
extern qint16 gDiagnosisMenuAction;

void resetOrderAnswers();
