#pragma once
#include "components/Component.h"
#include "platform/db/Recordset.h"

namespace components {

// Trasken.clsRequest: the requests of one admission as the chart's request grids show them.
class clsRequest : public clsNurseActivity {
public:
    // The admission's requests of one kind: "1" processed by the departments, "2" still
    // pending, "3" processed with a released result. The fields, all text ("" for Null):
    // ITEM DESCRIPTION, QTY, DEPT, Request Date/Time, Code, REQUESTED BY, PROCESS DATE/TIME,
    // PROCESSED BY, RESULT DATE/TIME, RESULT BY, Remarks, and for the pending kind the
    // request number last. Oldest request first.
    // Kind "4" gives the vital signs instead, newest first: Date / Time, BLOOD PRESSURE,
    // Temperature, RESPIRATORY RATE, Pulse RATE, Oxygen Saturation, Encoder (the nurse's
    // name), ItemID and Protocol (the monitoring protocol), Remarks, Remarks2, ScheduleTime
    // (when the next set is due) and TransNum.
    // `connectionString` names the workstation's connection; the rows are read through the
    // connection the component was started with. DbError when it was not started, for
    // another kind, or when the query fails.
    db::Recordset GetRequests(const QString &connectionString, const QString &idNum, const QString &kind);
};

} // namespace components
