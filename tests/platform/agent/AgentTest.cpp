#include "platform/agent/Agent.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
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
        genie.Speak(QStringLiteral("There are available patients ready to be discharge."));
        genie.Speak(QStringLiteral(" Double click me to view the list."));
        QVERIFY(genie.Visible());
        QCOMPARE(genie.currentAnimation(), QStringLiteral("announce")); // speech waits for it
        QCOMPARE(spoken.size(), 0);
        QVERIFY(idle.wait(5000));
        QCOMPARE(spoken.size(), 2);
        QCOMPARE(spoken.at(0).first().toString(), QStringLiteral("There are available patients ready to be discharge."));
        QCOMPARE(spoken.at(1).first().toString(), QStringLiteral("Double click me to view the list."));
        QCOMPARE(genie.balloonText(), QString());
        QVERIFY(genie.Visible());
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
