#include "app/ProgramWindows.h"
#include "platform/db/DbError.h"
#include "server/hospital/Hospital.h"
#include "shell/mdiOrMenu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// nursery --create-hospital [--demo] [--app-role NAME]: the administrator's step, run as the
// database's owner with NURSERY_DB set; the workstations never create or upgrade a hospital.
int createHospitalCommand(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates or upgrades the hospital database named by NURSERY_DB."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("create-hospital"), QStringLiteral("Create or upgrade the hospital database.")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Fill a hospital created now with the demo rows.")});
    parser.addOption({QStringLiteral("app-role"), QStringLiteral("The workstations' PostgreSQL role (created NOLOGIN when missing)."),
                      QStringLiteral("name"), QStringLiteral("nursery_app")});
    parser.process(app);
    const QString address = qEnvironmentVariable("NURSERY_DB").trimmed();
    if (address.isEmpty()) {
        std::fprintf(stderr, "Set NURSERY_DB to the hospital's address (sqlite:FOLDER or postgresql://owner@host/database).\n");
        return 2;
    }
    try {
        const QString done = server::createHospital(address, parser.isSet(QStringLiteral("demo")), parser.value(QStringLiteral("app-role")));
        std::printf("%s\n", qPrintable(done));
        return 0;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "The hospital was not created: %s\n", qPrintable(e.description()));
        return 1;
    }
}

// nursery --help: what the program takes, printed without opening a window.
int helpCommand(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The nursery station client. Without options it opens the log-in window on the hospital NURSERY_DB names\n"
        "(sqlite:FOLDER or postgresql://role@host:port/database); without NURSERY_DB, on the embedded demo\n"
        "hospital in ~/.local/share/nursery/hospital, made on first start.\n\n"
        "Environment: NURSERY_DB (the hospital), NURSERY_PRINT_DIR (prints written there as PDF files),\n"
        "NURSERY_DIAGNOSTIC_LOG (the diagnostic log), NURSERY_LOCK_WAIT_MS (how long a save waits for rows\n"
        "another workstation holds)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("create-hospital"),
                      QStringLiteral("Create or upgrade the hospital NURSERY_DB names, as its owner, then exit.")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("With --create-hospital: fill a new hospital with the demo rows.")});
    parser.addOption({QStringLiteral("app-role"), QStringLiteral("With --create-hospital: the workstations' PostgreSQL role."),
                      QStringLiteral("name"), QStringLiteral("nursery_app")});
    parser.process(app); // prints the help and exits
    return 0;
}

// NURSERY_QUIT_AT_LOGIN set: the program ends as soon as the log-in dialog has been shown,
// so the start-up benchmark can time the launch up to it from outside.
class QuitAtLogIn : public QObject {
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmLogIn"))
            // once the dialog's first paint has run; nothing is left to save at that point
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--create-hospital") == 0)
            return createHospitalCommand(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0 || qstrcmp(argv[i], "-?") == 0)
            return helpCommand(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Nursery Room"));
    QuitAtLogIn quitAtLogIn;
    if (qEnvironmentVariableIsSet("NURSERY_QUIT_AT_LOGIN"))
        app.installEventFilter(&quitAtLogIn);
    installProgram();
    auto *main = new mdiOrMenu;
    if (!main->Load()) {
        delete main;
        return 1; // refused or failed: the refusal has been shown
    }
    main->showMaximized();
    const int rc = app.exec();
    delete main;
    return rc;
}
