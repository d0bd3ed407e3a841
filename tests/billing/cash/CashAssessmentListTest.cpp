#include "billing/EditorFixture.h"
#include "billing/cash/CashFixture.h"
#include "foundation/Globals.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QPushButton>
#include <QTest>

using cashtest::SaveWard;
using testsupport::MessageScript;

namespace {

const QString kGivenBox = QStringLiteral("Can't revoke this assessment. It was already processed by the Cashier department.");
const QString kRevokedBox = QStringLiteral("Can't revoke this assessment. It is already been REVOKED.");
// the whole assessment goes: the question names both its lines and the total
const QString kQuestion = QStringLiteral("Are you sure you want to revoke Assessment NU000031?\n    NU NU01   100.00\n"
                                         "    NU NU02   100.00\nTotal: 200.00");

// Assessment NU000031 of 126001, two lines, saved at 9:00; the window open on its list with
// row 1 clicked.
class ListWard : public SaveWard {
public:
    ListWard()
    {
        for (const char *item : {"NU01", "NU02"})
            server::insertRow(conn(), "BILLING.tbCashAssessment",
                              {{"RefNum", "NU000031"}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"ItemID", item}, {"Amount", 100.0},
                               {"RevenueID", "NU"}, {"UserID", "N001"}, {"Quantity", 1.0},
                               {"AssessDate", QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0))}});
    }
    void mark(const char *set) { conn().Execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET ") + QLatin1String(set)); }
    frmCashAssessment &listed()
    {
        frmCashAssessment &f = open();
        f.LoadAssessmentList();
        click(f);
        return f;
    }
    static void click(frmCashAssessment &f)
    {
        f.MSHFlexList->setRow(1);
        emit f.MSHFlexList->Picked();
    }
    qint64 revoked() { return count(QStringLiteral("BILLING.tbCashAssessment WHERE RecordStatus = 'R'")); }
};

QString status(frmCashAssessment &f)
{
    return frmCashAssessment::listColumns().text(*f.MSHFlexList, 1, "STATUS");
}

} // namespace

class CashAssessmentListTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // What each status allows: the status as the list shows it, in any case and with blanks.
    void byStatus_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // written over the list's status; "" keeps it
        QTest::addColumn<bool>("reprinted");
        QTest::addColumn<QString>("revokeBox");
        QTest::newRow("given") << "ORNumber = 'OR-1'" << "" << true << kGivenBox;
        QTest::newRow("revoked") << "RecordStatus = 'R'" << "" << false << kRevokedBox;
        QTest::newRow("revoked in small letters") << "" << " revoked  " << false << kRevokedBox;
        QTest::newRow("given in small letters") << "" << "given " << true << kGivenBox;
    }
    void byStatus()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(bool, reprinted);
        QFETCH(QString, revokeBox);
        ListWard w;
        if (!stored.isEmpty())
            w.mark(stored.toLatin1().constData());
        frmCashAssessment &f = w.listed();
        // the list is read again whenever the window is active again (after a dialog)
        auto show = [&] {
            if (!shown.isEmpty())
                frmCashAssessment::listColumns().setText(*f.MSHFlexList, 1, "STATUS", shown);
        };
        const qint64 revokedBefore = w.revoked();

        MessageScript ms;
        if (reprinted)
            testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nicu"));
        else
            ms.ok(QStringLiteral("Can't reprint this asssessment. It is already been REVOKED."));
        show();
        f.cmdOption[0]->click();
        ms.ok(revokeBox);
        show();
        f.cmdOption[1]->click();
        ms.verifyDone();
        QCOMPARE(w.shown, reprinted ? QStringList{"Reprint Assessment Slip"} : QStringList{});
        QCOMPARE(w.revoked(), revokedBefore);
        if (!reprinted)
            return;
        // the list row's number and time, the nurse who validated the reprint
        QCOMPARE(w.values.size(), 17);
        QCOMPARE(w.values[0].toString(), QStringLiteral("NU000031"));
        QCOMPARE(w.values[8].toString(), QStringLiteral("12/12/2026 09:00:00 AM"));
        QCOMPARE(w.values[9], w.values[8]);
        QCOMPARE(w.values[13].toString(), QStringLiteral("(N002) ") + gValidatedUserName);
        QCOMPARE(w.values[15].toString(), QStringLiteral("REPRINTED COPY"));
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURAssessPrint WHERE RefNum = 'NU000031'")), 2);
    }

    // A revoke by N002 (right 22): the reason with its apostrophe stored, "Revoke" disabled
    // until the next click, the list showing the new status.
    void revokes()
    {
        ListWard w;
        frmCashAssessment &f = w.listed();
        QVERIFY(f.cmdOption[0]->isEnabled() && f.cmdOption[1]->isEnabled());
        MessageScript ms;
        ms.yes(kQuestion).ok(QStringLiteral("Assessment NU000031 revoked."));
        testsupport::validateWithReason(QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("mother's request"));
        emit f.MSHFlexList->DblClick();
        ms.verifyDone();
        QCOMPARE(w.revoked(), 2);
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment WHERE RevokedBy = 'N002' AND RevokeReason = ?"), {"mother's request"}), 2);
        QVERIFY(!f.cmdOption[1]->isEnabled());
        QCOMPARE(status(f), QStringLiteral("REVOKED"));
        ListWard::click(f);
        QVERIFY(f.cmdOption[1]->isEnabled());

        // with the slip setting off every click disables "Reprint"
        w.hospital("IsPrintChargeSlip", 0);
        f.Form_Load();
        ListWard::click(f);
        QVERIFY(!f.cmdOption[0]->isEnabled());
    }

    // Refused without writing: a validated nurse without right 22, and a validation left,
    // answered No.
    void refusals()
    {
        ListWard w;
        frmCashAssessment &f = w.listed();
        MessageScript ms;
        testsupport::validateWithReason(QStringLiteral("N003"), QStringLiteral("nicu"), QStringLiteral("wrong item"));
        ms.yes(kQuestion).ok(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)."));
        f.cmdOption[1]->click();
        testsupport::validateAs(QString());
        ms.yes(kQuestion).no(QStringLiteral("Selected Assessment(s) were not revoked!"));
        f.cmdOption[1]->click();
        // the question answered No (its default, and Esc's) asks nothing more
        ms.no(kQuestion);
        f.cmdOption[1]->click();
        QCOMPARE(ms.boxes().last().defaultButton, 2);
        ms.verifyDone();
        QCOMPARE(w.revoked(), 0);
        QVERIFY(f.cmdOption[1]->isEnabled());
    }

    // The list is older than the cash desk or another station: the revoke is refused with the
    // status's words, nothing written, and the list shows what happened.
    void changedAfterTheListLoaded_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("listed");
        QTest::newRow("paid at the cash desk") << "ORNumber = 'OR-9'" << kGivenBox << "GIVEN";
        QTest::newRow("revoked elsewhere") << "RecordStatus = 'R', RevokedBy = 'N009'" << kRevokedBox << "REVOKED";
        QTest::newRow("moved to another admission")
            << "IDNum = '126009'" << "Assessment NU000031 is no longer entered for this patient. Nothing was revoked." << "";
        QTest::newRow("a third line since") << "INSERT"
                                            << "Assessment NU000031 was changed by another station" << "";
    }
    void changedAfterTheListLoaded()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, box);
        QFETCH(QString, listed);
        ListWard w;
        frmCashAssessment &f = w.listed();
        if (meanwhile == QLatin1String("INSERT"))
            server::insertRow(w.conn(), "BILLING.tbCashAssessment",
                              {{"RefNum", "NU000031"}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"ItemID", "NU03"}, {"Amount", 100.0},
                               {"RevenueID", "NU"}, {"UserID", "N009"}, {"Quantity", 1.0},
                               {"AssessDate", QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0))}});
        else
            w.mark(meanwhile.toLatin1().constData());
        MessageScript ms;
        testsupport::validateWithReason(QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("duplicate"));
        ms.yes(kQuestion).ok(box);
        f.cmdOption[1]->click();
        ms.verifyDone();
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment WHERE RevokedBy = 'N002'")), 0);
        if (!listed.isEmpty())
            QCOMPARE(status(f), listed);
    }
};

NURSERY_TEST(CashAssessmentListTest)
#include "CashAssessmentListTest.moc"
