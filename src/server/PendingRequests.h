#pragma once
#include <QString>

namespace server {

// The rule that a ward's request (a row of STATION.tbNurseCommunicationFile) is still
// waiting for its department: no record status yet. The chart's pending grid and the
// discharge gate both ask it through here.
inline QString pendingRequestCondition()
{
    return QStringLiteral("COALESCE(RecordStatus, '') = ''");
}

} // namespace server
