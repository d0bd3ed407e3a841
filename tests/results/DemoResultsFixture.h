#pragma once
// The demo hospital as the shared connection, nurse N001 logged in at station NIC.
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/reset/ResetGlobals.h"
#include "foundation/SharedConnection.h"
#include "support/TestDatabase.h"

namespace testsupport {

class DemoResultsDatabase : public TestDatabase {
public:
    DemoResultsDatabase() : TestDatabase(Contents::Demo)
    {
        resetGlobals();
        setSharedConnectionProvider([this]() -> db::Connection & { return conn(); });
        user.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &user;
        gStationCode = QStringLiteral("NIC");
    }
    ~DemoResultsDatabase()
    {
        gCurrentUser = nullptr;
        setSharedConnectionProvider({});
        resetGlobals();
    }
    components::clsCurrentuser user;
};

} // namespace testsupport
