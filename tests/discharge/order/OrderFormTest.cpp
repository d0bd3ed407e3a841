#include "OrderFixture.h"
#include "discharge/order/NoticeStatus.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

using testsupport::MessageScript;
using testsupport::OrderWard;
using testsupport::runOrder;

class OrderFormTest : public QObject {
    Q_OBJECT
private slots:
    // A new order proposes today, the server's time and the admission's history; Revoke and
    // the operation stay off.
    void newOrder()
    {
        OrderWard ward;
        MessageScript none;
        const QDate today = testsupport::kOrderNow.date();
        runOrder([&](frmHBPS &f) {
            QVERIFY(f.optWithOperation[1]->isChecked());
            QVERIFY(!f.optWithOperation[0]->isChecked());
            QVERIFY(!f.dtpOperation->isEnabled());
            QVERIFY(!f.dtpOperTime->isEnabled());
            QVERIFY(!f.txtOperation->isEnabled());
            QVERIFY(!f.cmdRevoke->isEnabled());
            QVERIFY(f.Command1[0]->isEnabled());
            QCOMPARE(f.dtpOrder->date(), today);
            QCOMPARE(f.dtpBill->date(), today);
            QCOMPARE(f.dtpOperation->date(), today);
            QCOMPARE(f.dtpOrderTime->time(), QTime(10, 15, 0));
            QCOMPARE(f.dtpOperTime->time(), QTime(10, 15, 0));
            QCOMPARE(f.txtMedDiagnosis->toPlainText(), QStringLiteral("TERM NEWBORN, HYPERBILIRUBINEMIA"));
            QCOMPARE(f.txtOperation->toPlainText(), QStringLiteral("PHOTOTHERAPY"));
            QCOMPARE(f.Panel[1]->text(), QStringLiteral("N001"));
            QCOMPARE(f.Panel[3]->text(), QString());
            QCOMPARE(f.windowTitle(), QStringLiteral("Discharge Order - OCAMPO, BABY GIRL MANALO (126016)"));
            // a box takes no more than its column keeps
            f.txtRemarks->insertPlainText(QString(2001, u'A'));
            QCOMPARE(f.txtRemarks->toPlainText().size(), 2000);
            // "Yes" turns the operation on with its values kept, "No" off again
            f.optWithOperation[0]->click();
            QVERIFY(f.dtpOperation->isEnabled() && f.txtOperation->isEnabled());
            QCOMPARE(f.txtOperation->toPlainText(), QStringLiteral("PHOTOTHERAPY"));
            f.optWithOperation[1]->click();
            QVERIFY(!f.dtpOperTime->isEnabled());
        });
        none.verifyDone();
    }

    // A new order's first change of the ordered date stops at today; after it the date may
    // go back to the admission day, no further, and no later than today.
    void orderDateBounds()
    {
        OrderWard ward;
        const QDate today = testsupport::kOrderNow.date();
        const QDate admitted = ward.conn()
                                   .Query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = '126016'"))[0]
                                   .toDateTime()
                                   .date();
        QList<QDate> seen;
        runOrder([&](frmHBPS &f) {
            f.dtpOrder->setFocus();
            f.dtpOrder->setCurrentSection(QDateTimeEdit::DaySection);
            QTest::keyClick(f.dtpOrder, Qt::Key_Down);
            seen << f.dtpOrder->date();
            QTest::keyClick(f.dtpOrder, Qt::Key_Up);
            seen << f.dtpOrder->date();
            QTest::keyClick(f.dtpOrder, Qt::Key_Down);
            seen << f.dtpOrder->date();
            seen << f.dtpOrder->minimumDate() << f.dtpOrder->maximumDate();
            seen << f.dtpBill->minimumDate();
            f.dtpBill->setFocus();
            f.txtRemarks->setFocus(); // leaving the bill date widens it too
            seen << f.dtpBill->minimumDate();
        });
        QCOMPARE(seen, (QList<QDate>{today, today, today.addDays(-1), admitted, today, today, admitted}));
    }

    // An order sent with an operation loads it back with the operation on; the billing date
    // shows once billing set it.
    void loadsASentOrder()
    {
        OrderWard ward(QStringLiteral("126014"));
        MessageScript none;
        runOrder([&](frmHBPS &f) {
            QVERIFY(f.optWithOperation[0]->isChecked());
            QVERIFY(f.dtpOperation->isEnabled() && f.dtpOperTime->isEnabled() && f.txtOperation->isEnabled());
            QCOMPARE(f.txtOperation->toPlainText(), QStringLiteral("CIRCUMCISION"));
            QCOMPARE(f.txtMedicalFees->toPlainText(), QStringLiteral("DR. SANTOS                                2,000.00"));
            QCOMPARE(f.dtpBill->date(), testsupport::kOrderNow.date());
            QVERIFY(!f.Panel[3]->text().isEmpty());
        });
        none.verifyDone();
    }

    // A notice that cannot be read shows the error notice and the form does not open.
    void failingLoadCloses()
    {
        OrderWard ward;
        fixtures::breakTable(ward.conn(), QStringLiteral("STATION.tbNurseDischargeNotice"));
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        frmHBPS f;
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        script.verifyDone();
        QVERIFY(!f.Timer1->isActive());
    }

    // The apostrophe reaches a box as typed or pasted; the four text boxes take capitals
    // unless DisableAutoUCaseHBPS is on.
    void keys_data()
    {
        QTest::addColumn<QString>("disable");
        QTest::addColumn<QString>("typed");
        QTest::newRow("capitals") << "0" << "BABY'S FIRST WEEK";
        QTest::newRow("kept as typed") << "1" << "Baby's first week";
    }
    void keys()
    {
        QFETCH(QString, disable);
        OrderWard ward;
        ward.setParameter(QStringLiteral("DisableAutoUCaseHBPS"), disable);
        const QString expected = disable == u"1" ? QStringLiteral("Baby's first week") : QStringLiteral("BABY'S FIRST WEEK");
        QStringList got;
        runOrder([&](frmHBPS &f) {
            f.optWithOperation[0]->click();
            for (QTextEdit *box : {f.txtMedDiagnosis, f.txtMedicalFees, f.txtOperation, f.txtRemarks}) {
                box->clear();
                box->setFocus();
                QTest::keyClicks(box, QStringLiteral("Baby's first week"));
                got << box->toPlainText();
                box->clear();
                QApplication::clipboard()->setText(QStringLiteral("Baby's first week"));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                got << box->toPlainText();
            }
        });
        QCOMPARE(got, QStringList(8, expected));
    }
};

NURSERY_TEST(OrderFormTest)
#include "OrderFormTest.moc"
