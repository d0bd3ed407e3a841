/*
 * Checks that the nurse-notes save and update procedures refuse a note longer than 8000 characters
 * with an Overflow error naming its length, writing nothing, and keep a note of exactly 8000
 * whole. Each data row gets a fresh demo database, and both procedures are called inside one
 * transaction under the admission lock taken for the nurse-notes act.
 */
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

// A note longer than its column: refused in the system's words on both backends, nothing
// written; one of exactly the column's size is kept whole.
class NotesProceduresTest : public QObject {
    Q_OBJECT
private slots:
    void aNoteLongerThanItsColumnIsRefusedPlainly_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the column's size") << 8000 << true;
        QTest::newRow("one more") << 8001 << false;
        QTest::newRow("8,100") << 8100 << false;
    }
    void aNoteLongerThanItsColumnIsRefusedPlainly()
    {
        QFETCH(int, length);
        QFETCH(bool, kept);
        TestDatabase t(TestDatabase::Contents::Demo);
        auto &c = t.conn();
        // Emptying the notes table as owner lets the final count and the single-row reads see only
        // this test's note.
        TestDatabase::executeAsOwner(c, QStringLiteral("DELETE FROM STATION.tbNurseNotes"));
        // A charge slip row is inserted only when the table has none, so the save always runs with
        // at least one row there.
        if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNURChargeSlip"))["n"].toInt32() == 0)
            testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip) VALUES (0)"));
        const QString note(length, u'n');
        const QString when = QStringLiteral("12/12/2026 09:00:00 AM");
        auto count = [&] { return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseNotes"))["n"].toInt32(); };
        auto refusedPlainly = [&](const std::function<void()> &call) {
            try {
                call();
                QFAIL("an over-long note was taken");
            } catch (const db::DbError &e) {
                // For 8001 the description must begin "The note has 8001 characters; the hospital
                // database keeps at most 8000."
                QCOMPARE(e.number(), int(db::DbError::Overflow));
                QVERIFY2(e.description().startsWith(QStringLiteral("The note has %1 characters; the hospital database keeps at most 8000.").arg(length)),
                         qPrintable(e.description()));
            }
        };
        db::Transaction tr(c);
        const db::AdmissionLock lock = AdmissionGate::take(c, *ReadAdmissionForWrite(c, QStringLiteral("126001")), Act::NurseNotes);
        const QVariantList save{QStringLiteral("126001"), when, note, QStringLiteral("AM"), QStringLiteral("N001"), QStringLiteral("NIC")};
        // A kept note goes through the save, then its returned TransNum goes through the update,
        // and after the commit the stored text must equal it.
        if (kept) {
            const qint64 number = c.Call(lock, QStringLiteral("STATION.Nurse_SaveNursingNotes"), save)["TransNum"].value().toLongLong();
            c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_NurseNotes_New"), {QStringLiteral("PM"), when, note, number});
            tr.commit();
            QCOMPARE(c.Query(QStringLiteral("SELECT Notes FROM STATION.tbNurseNotes"))["Notes"].text(), note);
            return;
        }
        refusedPlainly([&] { c.Call(lock, QStringLiteral("STATION.Nurse_SaveNursingNotes"), save); });
        // A short note is saved so the update has a real TransNum to refuse the over-long text
        // against.
        const qint64 number =
            c.Call(lock, QStringLiteral("STATION.Nurse_SaveNursingNotes"), {QStringLiteral("126001"), when, QStringLiteral("short"), QStringLiteral("AM"),
                                                                      QStringLiteral("N001"), QStringLiteral("NIC")})["TransNum"]
                .value()
                .toLongLong();
        refusedPlainly([&] { c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_NurseNotes_New"), {QStringLiteral("PM"), when, note, number}); });
        tr.commit();
        // One row holding "short" shows that the refused save wrote nothing and the refused update
        // left the text as it was.
        QCOMPARE(count(), 1);
        QCOMPARE(c.Query(QStringLiteral("SELECT Notes FROM STATION.tbNurseNotes"))["Notes"].text(), QStringLiteral("short"));
    }
};

NURSERY_TEST(NotesProceduresTest)
#include "NotesProceduresTest.moc"
