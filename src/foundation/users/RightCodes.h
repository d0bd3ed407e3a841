#pragma once
// The codes of the nurses' rights, as the rights lines ("|1|3|22") and the rights editor hold
// them: the one list the program checks a right by.
#include <QString>

namespace rights {

inline const QString Requests = QStringLiteral("1");
inline const QString CancelRequestedExams = QStringLiteral("2");
inline const QString PostCharges = QStringLiteral("3");
inline const QString Discharge = QStringLiteral("4");
inline const QString RoomTransfer = QStringLiteral("5");
inline const QString DietAndDischargeOrder = QStringLiteral("6");
inline const QString AssessmentEntry = QStringLiteral("9");
inline const QString ViewResults = QStringLiteral("10");
inline const QString UpdatePatientProfile = QStringLiteral("11");
inline const QString ScheduleOperation = QStringLiteral("12");
inline const QString ReceivableEntry = QStringLiteral("13");
inline const QString PrintResults = QStringLiteral("16");
inline const QString PrintStatementOfAccount = QStringLiteral("17");
inline const QString DetailedIncomeReport = QStringLiteral("18");
inline const QString ViewStatementOfAccount = QStringLiteral("19");
inline const QString ChargeSlipSetting = QStringLiteral("20");
inline const QString SummaryIncomeReport = QStringLiteral("21");
inline const QString RevokeCharges = QStringLiteral("22");
inline const QString ProgramSettings = QStringLiteral("28");
inline const QString Supervisory = QStringLiteral("29");
inline const QString RevokePackages = QStringLiteral("38");

} // namespace rights
