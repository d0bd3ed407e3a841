// Start-up, from creating the main window to the ward list painted, with the log-in answered
// by a script (N001 / nicu): on the demo hospital and on the generated one (100,000
// admissions). The "NoWaits" figures leave out the two one-second waits the start-up keeps
// on purpose (the start-up timer and the splash); "WithWaits" keeps them. "LaunchToLogIn"
// starts the real program as a new process and times it from its launch to the log-in dialog
// shown (library loading, platform and font set-up, the main window built), wall and CPU.
#include "components/CurrentUser.h"
#include "components/hospital/HospitalComponents.h"
#include "components/Registry.h"
#include "foundation/Globals.h"
#include "foundation/reset/ResetGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "server/generators/DataGenerator.h"
#include "server/hospital/Hospital.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include "BenchSeed.h"
#include "WidgetBench.h"

namespace {

QString g_connectionString;

// The log-in dialog answered at once.
class ScriptedUser : public components::clsCurrentuser {
public:
    ScriptedUser() { setConnectionString(g_connectionString); }
    void ShowMain() override
    {
        if (logIn(QStringLiteral("N001"), QStringLiteral("nicu")) != LogInResult::Accepted)
            qFatal("the scripted log-in was refused");
    }
};

// Measures how long the splash stays up (its second is waited out, then left out of the
// figure: shortening its timer from outside races with the start of its modal loop).
class SplashClock : public QObject {
public:
    qint64 shownNs = 0;
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o->objectName() == QLatin1String("frmSplash")) {
            if (e->type() == QEvent::Show)
                m_clock.start();
            else if (e->type() == QEvent::Hide && m_clock.isValid())
                shownNs += m_clock.nsecsElapsed(), m_clock.invalidate();
        }
        return false;
    }
private:
    QElapsedTimer m_clock;
};

// A hospital folder, created once per kind and kept for the run.
QString hospital(bool generated)
{
    static QTemporaryDir demoDir, generatedDir;
    static bool demoReady = false, generatedReady = false;
    QTemporaryDir &dir = generated ? generatedDir : demoDir;
    bool &ready = generated ? generatedReady : demoReady;
    const QString cs = QStringLiteral("sqlite:") + dir.path();
    if (!ready) {
        auto conn = server::openHospital(cs, server::HospitalOpen::CreateWithDemo);
        if (generated)
            server::generateHospital(*conn, QDateTime::currentDateTime(), {.admissions = benchAdmissions()});
        ready = true;
    }
    return cs;
}

void startUp(benchmark::State &state, bool generated, bool waits)
{
    g_connectionString = hospital(generated);
    static QTemporaryDir lockDir;
    mdiOrMenu::setSingleCopyLockPath(lockDir.filePath(QStringLiteral("station.lock")));
    components::addHospitalComponents();
    components::ScopedRegistration user(QStringLiteral("Tavrel_User.clsCurrentuser"),
                                        [] { return std::make_unique<ScriptedUser>(); });
    SplashClock splash;
    qApp->installEventFilter(&splash);
    for (auto _ : state) {
        resetGlobals();
        splash.shownNs = 0;
        QElapsedTimer clock;
        clock.start();
        auto main = std::make_unique<mdiOrMenu>();
        if (!waits)
            main->Timer1->setInterval(0);
        main->show();
        if (!main->Load())
            qFatal("the start-up ended early");
        while (!main->Toolbar1->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        frmSearch &list = frmSearch::instance();
        list.repaint(); // the list as the nurse first sees it
        state.SetIterationTime((clock.nsecsElapsed() - (waits ? 0 : splash.shownNs)) / 1e9);
        state.counters["rows"] = list.MSHFlexList->Rows() - 1;
        main->close();
        main.reset();
        ui::unloadAll();
    }
    qApp->removeEventFilter(&splash);
}

void BM_StartUpDemoNoWaits(benchmark::State &state) { startUp(state, false, false); }
void BM_StartUpDemoWithWaits(benchmark::State &state) { startUp(state, false, true); }
void BM_StartUpGeneratedNoWaits(benchmark::State &state) { startUp(state, true, false); }
void BM_StartUpGeneratedWithWaits(benchmark::State &state) { startUp(state, true, true); }
// The program's process, from its launch until it ends at the log-in dialog shown
// (NURSERY_QUIT_AT_LOGIN), on the demo hospital: its wall time, and its CPU time as a counter.
void BM_LaunchToLogIn(benchmark::State &state)
{
    const QByteArray address = "NURSERY_DB=" + hospital(false).toUtf8();
    QList<QByteArray> env{address, "NURSERY_QUIT_AT_LOGIN=1", "QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM")};
    for (const char *kept : {"HOME", "PATH", "XDG_RUNTIME_DIR", "DISPLAY", "LANG"})
        if (qEnvironmentVariableIsSet(kept))
            env << QByteArray(kept) + '=' + qgetenv(kept);
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char program[] = NURSERY_PROGRAM;
    char *argv[] = {program, nullptr};
    double cpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("the program could not be started");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not reach its log-in dialog");
            return;
        }
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    state.counters["cpu_ms"] = state.iterations() > 0 ? cpuMs / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_LaunchToLogIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK(BM_StartUpDemoNoWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpDemoWithWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StartUpGeneratedNoWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpGeneratedWithWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
