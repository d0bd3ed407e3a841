// Start-up, from creating the main window to the ward list painted, with the log-in answered
// by a script (N001 / nicu): on the demo hospital and on the generated one (100,000
// admissions). The "NoWaits" figures leave out the two one-second waits the start-up keeps
// on purpose (the start-up timer and the splash); "WithWaits" keeps them. "LaunchToLogIn"
// starts the real program as a new process and times it from its launch to the log-in dialog
// shown (library loading, platform and font set-up, the main window built), wall and CPU.
// "EnterToWardList" types the demo nurse's code and password into the log-in dialog and times
// from her Enter to the ward list painted (median of 5): the wall time, the wall time less the
// two designed waits, and the work (CPU, every thread). "Idle" leaves the program logged in on
// the ward list (and once with a chart open) for 20 seconds: its CPU time, and its paints.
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
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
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

double cpuMsNow()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The log-in dialog as the nurse meets it: the real one, on the benchmark's hospital.
class KeyedUser : public components::clsCurrentuser {
public:
    KeyedUser() { setConnectionString(g_connectionString); }
};

void sendKey(QWidget *to, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

// Types the code and password into the log-in dialog once it shows, starts the clocks at her
// Enter, and stops them at the first paint of the ward list's grid. The splash's time on
// screen is measured beside.
class NurseAtTheKeys : public QObject {
public:
    QElapsedTimer wall;
    double cpuAtEnter = 0, cpuMs = -1;
    qint64 wallNs = -1, splashNs = 0;
    QEventLoop *untilPainted = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QString name = o->objectName();
        if (e->type() == QEvent::Show && name == QLatin1String("frmLogIn")) {
            QPointer<QWidget> dialog = static_cast<QWidget *>(o);
            QTimer::singleShot(0, this, [this, dialog] {
                if (dialog)
                    type(*dialog);
            });
        } else if (e->type() == QEvent::Show && name == QLatin1String("frmSplash")) {
            m_splash.start();
        } else if (e->type() == QEvent::Hide && name == QLatin1String("frmSplash") && m_splash.isValid()) {
            splashNs += m_splash.nsecsElapsed();
            m_splash.invalidate();
        } else if (e->type() == QEvent::Paint && wallNs < 0 && wall.isValid() && inWardGrid(o)) {
            wallNs = wall.nsecsElapsed();
            cpuMs = cpuMsNow() - cpuAtEnter;
            if (untilPainted)
                untilPainted->quit();
        }
        return false;
    }

private:
    static bool inWardGrid(QObject *o)
    {
        bool grid = false;
        for (; o; o = o->parent()) {
            if (o->objectName() == QLatin1String("MSHFlexList"))
                grid = true;
            else if (grid && o->objectName() == QLatin1String("frmSearch"))
                return true;
        }
        return false;
    }
    // into the boxes by name, as the log-in road does: offscreen, no window is ever active
    void type(QWidget &dialog)
    {
        auto *code = dialog.findChild<QWidget *>(QStringLiteral("txtUserCode"));
        auto *password = dialog.findChild<QWidget *>(QStringLiteral("txtPassword"));
        if (!code || !password)
            qFatal("the log-in dialog has no boxes to type into");
        const auto typeInto = [](QWidget *box, const QString &text) {
            for (QChar ch : text)
                sendKey(box, ch.toUpper().unicode(), QString(ch));
        };
        typeInto(code, QStringLiteral("N001"));
        typeInto(password, QStringLiteral("nicu"));
        cpuAtEnter = cpuMsNow();
        wall.start();
        sendKey(password, Qt::Key_Return, QStringLiteral("\r"));
    }
    QElapsedTimer m_splash;
};

// What every run of the program here shares: the hospital, the lock file, the components.
void prepareProgram(bool generated)
{
    g_connectionString = hospital(generated);
    static QTemporaryDir lockDir;
    mdiOrMenu::setSingleCopyLockPath(lockDir.filePath(QStringLiteral("station.lock")));
    components::addHospitalComponents();
}

void endProgram(std::unique_ptr<mdiOrMenu> main)
{
    main->close();
    main.reset();
    ui::unloadAll();
}

void enterToWardList(benchmark::State &state, bool generated)
{
    prepareProgram(generated);
    components::ScopedRegistration user(QStringLiteral("Tavrel_User.clsCurrentuser"), [] { return std::make_unique<KeyedUser>(); });
    double cpuMs = 0, lessWaitsMs = 0;
    for (auto _ : state) {
        resetGlobals();
        NurseAtTheKeys nurse;
        qApp->installEventFilter(&nurse);
        auto main = std::make_unique<mdiOrMenu>();
        main->show();
        if (!main->Load())
            qFatal("the log-in by keys was refused");
        const int timerMs = main->Timer1->interval();
        if (nurse.wallNs < 0) {
            QEventLoop loop;
            nurse.untilPainted = &loop;
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            nurse.untilPainted = nullptr;
        }
        qApp->removeEventFilter(&nurse);
        if (nurse.wallNs < 0) {
            state.SkipWithError("the ward list was never painted");
            return;
        }
        state.SetIterationTime(nurse.wallNs / 1e9);
        cpuMs = nurse.cpuMs;
        lessWaitsMs = (nurse.wallNs - nurse.splashNs) / 1e6 - timerMs;
        endProgram(std::move(main));
    }
    // one iteration a repetition: the figures of the last (and only) one
    state.counters["cpu_ms"] = cpuMs;
    state.counters["less_waits_ms"] = lessWaitsMs;
}
void BM_EnterToWardListDemo(benchmark::State &state) { enterToWardList(state, false); }
void BM_EnterToWardListGenerated(benchmark::State &state) { enterToWardList(state, true); }
BENCHMARK(BM_EnterToWardListDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterToWardListGenerated)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program logged in on the demo hospital's ward list (or with the first patient's chart
// open over it), left alone for 20 seconds: its CPU time in that while, and the paints of its
// windows, after two seconds for the chart to load its header.
void idle(benchmark::State &state, bool chart)
{
    prepareProgram(false);
    components::ScopedRegistration user(QStringLiteral("Tavrel_User.clsCurrentuser"), [] { return std::make_unique<ScriptedUser>(); });
    for (auto _ : state) {
        resetGlobals();
        auto main = std::make_unique<mdiOrMenu>();
        main->show();
        if (!main->Load())
            qFatal("the start-up ended early");
        while (!main->Toolbar1->isEnabled())
            waitMs(50);
        if (chart && !frmSearch::instance().OpenChart(0, 1))
            qFatal("the chart did not open");
        waitMs(2000); // the chart's header loaded
        PaintCount count;
        qApp->installEventFilter(&count);
        const double cpu = cpuMsNow();
        QElapsedTimer clock;
        clock.start();
        waitMs(20000);
        const double usedMs = cpuMsNow() - cpu;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        qApp->removeEventFilter(&count);
        state.counters["cpu_ms"] = usedMs;
        state.counters["cpu_pct"] = usedMs / double(clock.elapsed()) * 100.0;
        state.counters["paints"] = count.paints;
        state.counters["in_front"] = main->isActiveWindow() ? 1 : 0;
        endProgram(std::move(main));
    }
}
void BM_IdleOnWardList(benchmark::State &state) { idle(state, false); }
void BM_IdleWithChart(benchmark::State &state) { idle(state, true); }
BENCHMARK(BM_IdleOnWardList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdleWithChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
