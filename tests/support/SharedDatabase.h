#pragma once
#include "foundation/Globals.h"
#include "foundation/reset/ResetGlobals.h"
#include "foundation/SharedConnection.h"
#include "support/TestDatabase.h"

namespace testsupport {

// A fresh database installed as the system's shared connection, with the module-level
// state reset before and after the case.
class SharedDatabase : public TestDatabase {
public:
    SharedDatabase()
    {
        resetGlobals();
        setSharedConnectionProvider([this]() -> db::Connection & { return conn(); });
    }
    ~SharedDatabase()
    {
        setSharedConnectionProvider({});
        resetGlobals();
    }
};

} // namespace testsupport
