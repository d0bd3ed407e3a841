#include "platform/agent/Agent.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
struct MainWindow {
    QWidget w;
    QLineEdit *txtSearch = new QLineEdit(&w);
    agent::Agent agent{&w};
    MainWindow()
    {
        new QVBoxLayout(&w);
        w.layout()->addWidget(txtSearch);
        w.resize(900, 600);
        agent.setPace(0.02); // sentences last tens of milliseconds
        w.show();
    }
};
} // namespace

class AgentTest : public QObject {
    Q_OBJECT
private slots:
    void speaksSentencesInOrder()
    {
        MainWindow m;
        agent::Character &genie = m.agent.load(QStringLiteral("genie"));
        QSignalSpy spoken(&genie, &agent::Character::speechStarted);
        QSignalSpy idle(&genie, &agent::Character::idle);
        genie.Show();
        genie.setLanguageID(1033);
        genie.Play(QStringLiteral("announce"));
        genie.Speak(QStringLiteral("There are patients ready to be discharged."));
        genie.Speak(QStringLiteral(" Double click me to view the list."));
        QVERIFY(genie.Visible());
        QCOMPARE(genie.currentAnimation(), QStringLiteral("announce")); // speech waits for it
        QCOMPARE(spoken.size(), 0);
        QVERIFY(idle.wait(5000));
        QCOMPARE(spoken.size(), 2);
        QCOMPARE(spoken.at(0).first().toString(), QStringLiteral("There are patients ready to be discharged."));
        QCOMPARE(spoken.at(1).first().toString(), QStringLiteral("Double click me to view the list."));
        QCOMPARE(genie.balloonText(), QString());
        QVERIFY(genie.Visible());
    }

    // Behind another window the figure draws no frame and no longer looks where to stand; its
    // words stay. In front again it goes on.
    void standsStillBehindAnotherWindow()
    {
        MainWindow m;
        QVERIFY(QTest::qWaitForWindowActive(&m.w));
        agent::Character &genie = m.agent.load(QStringLiteral("genie"));
        m.agent.setPace(1.0);
        genie.Show();
        genie.Speak(QStringLiteral("There are patients ready to be discharged."));
        QWidget *figure = genie.widget();
        const auto running = [figure] {
            return QList<bool>{figure->findChild<QTimer *>(QStringLiteral("animation"))->isActive(),
                               figure->findChild<QTimer *>(QStringLiteral("watch"))->isActive()};
        };
        QCOMPARE(running(), QList<bool>({true, true}));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(running(), QList<bool>({false, false}));
        QCOMPARE(genie.balloonText(), QStringLiteral("There are patients ready to be discharged."));
        m.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.w));
        QCOMPARE(running(), QList<bool>({true, true}));
        genie.Stop();
        genie.Hide();
        QCOMPARE(running(), QList<bool>({false, false}));
    }

    void stopDropsWhatIsQueued()
    {
        MainWindow m;
        agent::Character &merlin = m.agent.load(QStringLiteral("Merlin"));
        m.agent.setPace(1.0);
        QSignalSpy spoken(&merlin, &agent::Character::speechStarted);
        merlin.Show();
        merlin.Speak(QStringLiteral("You have discharge notice."));
        merlin.Speak(QStringLiteral("second"));
        QCOMPARE(merlin.balloonText(), QStringLiteral("You have discharge notice."));
        QCOMPARE(merlin.pending(), 1);
        merlin.Stop();
        merlin.Hide(); // as the polls do: stop, then hide, at once
        QCOMPARE(merlin.pending(), 0);
        QCOMPARE(merlin.balloonText(), QString());
        QVERIFY(!merlin.Visible());
        QTest::qWait(100);
        QCOMPARE(spoken.size(), 1);
    }

    // A window deleted while one of its options holds the focus: its controls clear their focus
    // one by one as they go. The figure follows the focus only once the window is gone (it
    // must never walk a half-deleted window), and not at all once it stops following.
    void followsNoFocusIntoAWindowBeingDeleted_data()
    {
        QTest::addColumn<bool>("stopFirst");
        QTest::newRow("while following") << false;
        QTest::newRow("after it stopped following") << true;
    }
    void followsNoFocusIntoAWindowBeingDeleted()
    {
        QFETCH(bool, stopFirst);
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        auto *form = new QWidget;
        auto *group = new QGroupBox(QStringLiteral("Show"), form);
        auto *options = new QVBoxLayout(group);
        QRadioButton *option = nullptr;
        for (const char *caption : {"NICU Patients", "All Patients", "Discharged"})
            options->addWidget(option = new QRadioButton(QLatin1String(caption)));
        new QVBoxLayout(form);
        form->layout()->addWidget(group);
        QPointer<QMdiSubWindow> sub = area->addSubWindow(form);
        main.resize(900, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        sub->show();
        area->setActiveSubWindow(sub);
        agent::Agent agent(&main);
        agent.setPace(0.02);
        agent::Character &genie = agent.load(QStringLiteral("genie"));
        genie.Show();
        QVERIFY(genie.Visible());
        option->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), option);
        if (stopFirst)
            agent.stopFollowing();

        const QPointer<QWidget> gone(form);
        delete form; // as the program unloads a form: its sub-window stays a moment longer
        QVERIFY(!gone);
        QCoreApplication::processEvents();
        QVERIFY(genie.Visible());
        genie.Speak(QStringLiteral("Hello")); // without following, still queued and spoken
        QTRY_COMPARE(genie.balloonText(), QString());
    }

    // The figure floats over the main window: it must not take the focus from the nurse.
    void figureNeverTakesTheFocusAndReportsDoubleClicks()
    {
        MainWindow m;
        QVERIFY(QTest::qWaitForWindowActive(&m.w));
        m.txtSearch->setFocus();
        agent::Character &genie = m.agent.load(QStringLiteral("genie"));
        QSignalSpy dbl(&m.agent, &agent::Agent::DblClick);
        genie.Show();
        genie.Speak(QStringLiteral("Hello"));
        QVERIFY(genie.widget()->isVisible());
        QVERIFY(genie.widget()->geometry().intersects(m.w.rect()));
        QCOMPARE(QApplication::focusWidget(), m.txtSearch);
        QTest::mouseDClick(genie.widget(), Qt::LeftButton, {}, genie.widget()->rect().bottomRight() - QPoint(40, 40));
        QCOMPARE(dbl.size(), 1);
        QCOMPARE(dbl.first().first().toString(), QStringLiteral("genie"));
        QCOMPARE(QApplication::focusWidget(), m.txtSearch);
    }

    // The figure stands in the first corner (lower right, lower left, upper right, upper left)
    // holding no control, else on the first free spot, smaller if only that fits; with none
    // free it waits out of sight, still shown, and comes once a spot is free. Its balloon
    // lets every click through.
    void standsWhereNoControlIsAndNeverTakesItsClicks_data()
    {
        QTest::addColumn<QStringList>("taken"); // corners holding a button
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QString>("corner");    // where the figure stands: "" between, "-" over a button
        const QSize big(450, 300); // the four leave no room between them
        QTest::newRow("all free") << QStringList{} << big << "BR";
        QTest::newRow("lower right taken") << QStringList{"BR"} << big << "BL";
        QTest::newRow("bottom taken") << QStringList{"BR", "BL"} << big << "TR";
        QTest::newRow("only the upper left free") << QStringList{"BR", "BL", "TR"} << big << "TL";
        QTest::newRow("every corner taken, room between") << QStringList{"BR", "BL", "TR", "TL"} << QSize(300, 200) << "";
        // lower than the figure: it stands there smaller rather than over a button
        QTest::newRow("every corner taken, a low room between") << QStringList{"BR", "BL", "TR", "TL"} << QSize(400, 235) << "";
        QTest::newRow("no room anywhere: it waits") << QStringList{"BR", "BL", "TR", "TL"} << big << "-";
    }
    void standsWhereNoControlIsAndNeverTakesItsClicks()
    {
        QFETCH(QStringList, taken);
        QFETCH(QSize, button);
        QFETCH(QString, corner);
        QWidget w;
        w.resize(900, 600);
        agent::Agent agent(&w);
        agent.setPace(1.0);
        QList<QPushButton *> buttons;
        int clicks = 0;
        for (const QString &c : taken) {
            auto *b = new QPushButton(c, &w);
            b->setGeometry(c[1] == u'R' ? 900 - button.width() : 0, c[0] == u'B' ? 600 - button.height() : 0, button.width(),
                           button.height());
            connect(b, &QPushButton::clicked, &w, [&clicks] { ++clicks; });
            buttons.append(b);
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        agent::Character &genie = agent.load(QStringLiteral("genie"));
        genie.Show();
        genie.Speak(QStringLiteral("There are patients ready to be discharged."));
        QWidget *figure = genie.widget();
        QWidget *balloon = w.findChild<QWidget *>(QStringLiteral("agent_genie_balloon"));
        QVERIFY(balloon);
        if (corner == QLatin1String("-")) {
            QVERIFY(genie.Visible());
            QVERIFY(!figure->isVisible() && !balloon->isVisible());
            // a button goes: the figure comes to its corner, and speaks there
            delete buttons.takeLast();
            QTRY_VERIFY(figure->isVisible() && balloon->isVisible());
            QCOMPARE(QString(QChar(figure->geometry().center().y() > 300 ? u'B' : u'T'))
                         + QChar(figure->geometry().center().x() > 450 ? u'R' : u'L'),
                     QStringLiteral("TL"));
        }
        QVERIFY(figure->isVisible() && balloon->isVisible());
        QVERIFY(w.rect().contains(figure->geometry()) && w.rect().contains(balloon->geometry()));
        const QPoint mid = figure->geometry().center();
        for (QPushButton *b : buttons)
            QVERIFY(!b->geometry().intersects(figure->geometry()) && !b->geometry().intersects(balloon->geometry()));
        if (!corner.isEmpty() && corner != QLatin1String("-"))
            QCOMPARE(QString(QChar(mid.y() > 300 ? u'B' : u'T')) + QChar(mid.x() > 450 ? u'R' : u'L'), corner);
        // a click on the balloon is what lies beneath's
        for (const QPoint &p : {balloon->geometry().center()}) {
            QWidget *under = w.childAt(p);
            const int before = clicks;
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, p); // through the window, as the nurse clicks
            if (qobject_cast<QPushButton *>(under))
                QCOMPARE(clicks, before + 1);
            else
                QVERIFY(under != figure && under != balloon);
        }
    }

    // A window that is one list: the figure stands in the list's empty stretch, hiding none of
    // its lines, and lets the clicks there go to the list.
    void standsInTheEmptyStretchOfAList()
    {
        QWidget w;
        w.resize(900, 600);
        auto *list = new QListWidget(&w);
        list->setGeometry(w.rect());
        list->addItems({QStringLiteral("AUDIOMETRY"), QStringLiteral("CT SCAN"), QStringLiteral("ENDOSCOPY")});
        agent::Agent agent(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        agent::Character &genie = agent.load(QStringLiteral("genie"));
        genie.Show();
        genie.Speak(QStringLiteral("Double click me to view the list."));
        QWidget *figure = genie.widget();
        QVERIFY(figure->isVisible());
        for (int i = 0; i < list->count(); ++i) {
            const QRect line = list->visualItemRect(list->item(i)).translated(list->viewport()->mapTo(&w, QPoint(0, 0)));
            QVERIFY(!line.intersects(figure->geometry()));
        }
        QVERIFY(figure->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // An empty notes box is ground the nurse writes on: with no other room, the figure waits
    // rather than stand in it.
    void neverStandsInATextBox_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("notes box") << false;
        QTest::newRow("plain text box") << true;
    }
    void neverStandsInATextBox()
    {
        QFETCH(bool, plain);
        QWidget w;
        w.resize(900, 600);
        QWidget *box = plain ? static_cast<QWidget *>(new QPlainTextEdit(&w)) : new QTextEdit(&w);
        box->setGeometry(450, 0, 450, 600);
        (new QPushButton(QStringLiteral("Save"), &w))->setGeometry(0, 0, 450, 600);
        agent::Agent agent(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        agent::Character &genie = agent.load(QStringLiteral("genie"));
        genie.Show();
        genie.Speak(QStringLiteral("Please type the nurse's notes."));
        QWidget *figure = genie.widget();
        QVERIFY(genie.Visible());
        QVERIFY(!figure->isVisible() || !figure->geometry().intersects(box->geometry()));
    }

    void loadAndUnloadByName()
    {
        MainWindow m;
        QCOMPARE(&m.agent.load(QStringLiteral("GENIE")), &m.agent.load(QStringLiteral("genie")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.agent.load(QStringLiteral("clippy")));
        m.agent.unload(QStringLiteral("Genie"));
        QVERIFY(!m.agent.character(QStringLiteral("genie")));
        QVERIFY(m.agent.loaded().isEmpty());
    }
};

NURSERY_TEST(AgentTest)
#include "AgentTest.moc"
