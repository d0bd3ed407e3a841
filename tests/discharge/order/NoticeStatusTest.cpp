#include "OrderFixture.h"
#include "discharge/order/NoticeStatus.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::OrderWard;

namespace {

const QString kForwarded = QStringLiteral("The patient`s processing sheet has been forwarded to Billing.");

// Opens the form and keeps it open `ms` milliseconds unless it closes itself; `look` runs
// just after the load. Answers how long the form was open.
qint64 openFor(int ms, const std::function<void(frmHBPS &)> &look = {})
{
    frmHBPS f;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, &f, [&] {
        if (look)
            look(f);
    });
    QTimer::singleShot(ms, &f, [&f] { f.reject(); });
    f.exec();
    return clock.elapsed();
}

} // namespace

class NoticeStatusTest : public QObject {
    Q_OBJECT
private slots:
    // What each status letter lets the nurse do, as the form shows it after opening; the
    // watch runs and never fires for any of them.
    void statusTable_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QVariant>("status"); // invalid: as the demo has it
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<bool>("showsNoticeDate");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("diagnosis");
        QTest::newRow("no notice") << "126016" << QVariant() << true << false << false << "" << "TERM NEWBORN, HYPERBILIRUBINEMIA";
        QTest::newRow("S") << "126010" << QVariant() << true << true << false << "S" << "NEONATAL SEPSIS, TREATED";
        QTest::newRow(" F ") << "126014" << QVariant(" F ") << true << true << true << " F " << "TRANSIENT TACHYPNEA OF THE NEWBORN";
        QTest::newRow("P") << "126008" << QVariant() << false << false << true << "P" << "NEONATAL JAUNDICE, RESOLVED";
        QTest::newRow("R") << "126014" << QVariant("R") << true << false << false << "R" << "TRANSIENT TACHYPNEA OF THE NEWBORN";
        QTest::newRow("another letter") << "126010" << QVariant("X") << true << true << false << "X" << "NEONATAL SEPSIS, TREATED";
        QTest::newRow("Null") << "126010" << QVariant(QMetaType(QMetaType::QString)) << true << true << false << " "
                              << "NEONATAL SEPSIS, TREATED";
    }
    void statusTable()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, status);
        QFETCH(bool, showsNoticeDate);
        OrderWard ward(idNum);
        if (status.isValid())
            ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = ? WHERE IDNum = ?"),
                                {status, idNum});
        MessageScript none;
        bool watching = false, send = false, revoke = false;
        QString kept, noticeDate, diagnosis;
        openFor(1300, [&](frmHBPS &f) {
            send = f.Command1[0]->isEnabled();
            revoke = f.cmdRevoke->isEnabled();
            kept = f.strNoticeStatus;
            noticeDate = f.Panel[5]->text();
            diagnosis = f.txtMedDiagnosis->toPlainText();
            watching = f.Timer1->isActive();
        });
        none.verifyDone();
        QTEST(send, "send");
        QTEST(revoke, "revoke");
        QTEST(kept, "kept");
        QTEST(diagnosis, "diagnosis");
        QVERIFY(watching);
        const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"));
        QVERIFY2(showsNoticeDate ? stamp.match(noticeDate).hasMatch() : noticeDate.isEmpty(), qPrintable(noticeDate));
    }

    // "Y": the form shows its values, then closes itself about a second after opening with
    // the forwarded message, once; a form opened next for an admission without a notice
    // stays open.
    void forwardedClosesOnce()
    {
        OrderWard ward(QStringLiteral("126018"));
        {
            MessageScript script;
            script.ok(kForwarded);
            QString remarks;
            const qint64 open = openFor(4000, [&](frmHBPS &f) { remarks = f.txtRemarks->toPlainText(); });
            script.verifyDone();
            QCOMPARE(script.boxes().size(), 1);
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
            QCOMPARE(remarks, QStringLiteral("GOING HOME WITH MOTHER"));
            QVERIFY2(open >= 900 && open < 3000, qPrintable(QString::number(open)));
        }
        ward.openChart(QStringLiteral("126016"));
        MessageScript none;
        QVERIFY(openFor(1600) >= 1500);
        none.verifyDone();
    }

    // The status table itself, in its order of tests.
    void buttonsByLetter()
    {
        QCOMPARE(noticeButtons(QStringLiteral("P")).send, false);
        QCOMPARE(noticeButtons(QStringLiteral(" R")).revoke, false);
        QCOMPARE(noticeButtons(QStringLiteral("Y")).revoke, true);
        QCOMPARE(noNoticeButtons().revoke, false);
    }
};

NURSERY_TEST(NoticeStatusTest)
#include "NoticeStatusTest.moc"
