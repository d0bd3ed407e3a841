#pragma once
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "platform/agent/Agent.h"
#include "shell/mdiOrMenu.h"
#include "shell/WindowOpeners.h"
#include "support/SharedDatabase.h"

#include <memory>

// A main window that has not run its start-up, over a fresh shared database, with the
// station's globals and a logged-in nurse; the windows of other subsystems are not installed.
struct MainWindowFixture {
    testsupport::SharedDatabase db;
    components::clsCurrentuser user;
    std::unique_ptr<mdiOrMenu> main;

    explicit MainWindowFixture(const QString &loggedIn = QStringLiteral("N001"))
    {
        resetWindowOpeners();
        gStationCode = QStringLiteral("NIC");
        gStationName = QStringLiteral("NEONATAL ICU");
        gClientName = QStringLiteral("DEMO");
        user.EmployeeCode = loggedIn;
        gCurrentUser = &user;
        main = std::make_unique<mdiOrMenu>();
        main->Agent1->setPace(0.01);
    }
    ~MainWindowFixture()
    {
        main.reset();
        gCurrentUser = nullptr;
        resetWindowOpeners();
    }
    db::Connection &conn() { return db.conn(); }
    QAction *item(const char *name) const { return main->menuItem(QLatin1String(name)); }
};
