/*
 * Tests the db calls that write back what a window showed: updateAsShown and deleteAsShown for one
 * row, and requireAsShown for a listed set, all against STATION.tbNurseNotes in a TestDatabase. A
 * second connection from openAnother plays another station that changes the table before the save.
 * refusal turns a thrown db::DbError into "number description" text for the slots to compare. The
 * slots expect these calls inside a db::Transaction, and a refused save to leave the stored row as
 * the other station left it.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRow.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QDateTime>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// One fixed time serves as both TransDate and EncodeDate, so the row addNote stores and the row
// shownNote describes hold the same values.
const QDateTime kTaken(QDate(2026, 12, 15), QTime(8, 30, 0));

// Every note goes to the same IDNum, so rows differ only by TransNum.
void addNote(db::Connection &c, int transNum, const QString &notes, const QString &user = QStringLiteral("N001"))
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, TransDate, Notes, UserID, EncodeDate) "
                             "VALUES (?, '126001', ?, ?, ?, ?)"),
              {transNum, kTaken, notes, user, kTaken});
}

// Describes row transNum as a window showed it. key locates the row, shown holds the values
// compared before a write, and labels name those values in the refusal words. byColumn and
// atColumn name the columns read for who wrote the row and when.
db::ShownRow shownNote(int transNum, const QString &notes)
{
    db::ShownRow r;
    r.what = QStringLiteral("The note of DELA CRUZ, BABY (126001)");
    r.table = QStringLiteral("STATION.tbNurseNotes");
    r.key = {{QStringLiteral("TransNum"), transNum}, {QStringLiteral("IDNum"), QStringLiteral("126001")}};
    r.shown = {{QStringLiteral("TransDate"), kTaken}, {QStringLiteral("Notes"), notes}};
    r.labels = {QStringLiteral("taken"), QStringLiteral("note")};
    r.byColumn = QStringLiteral("UserID");
    r.atColumn = QStringLiteral("EncodeDate");
    return r;
}

// Gives "(gone)" when no row has that TransNum, so a delete can be compared as text.
QString noteOf(db::Connection &c, int transNum)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT Notes FROM STATION.tbNurseNotes WHERE TransNum = ?"), {transNum});
    return rs.IsEOF() ? QStringLiteral("(gone)") : rs["Notes"].text();
}

// Returns an empty string when write throws nothing; only db::DbError is caught.
QString refusal(const std::function<void()> &write)
{
    try {
        write();
    } catch (const db::DbError &e) {
        return QString::number(e.number()) + u' ' + e.description();
    }
    return QString();
}

} // namespace

// A save writes a shown row back only while it holds what the window showed; else nothing is
// written and the words say what it holds now, who wrote it and when.
class ShownRowTest : public QObject {
    Q_OBJECT
private slots:
    void writesBackOnlyWhatWasShown_data()
    {
        QTest::addColumn<QString>("elsewhere"); // another station's statement, or ""
        QTest::addColumn<bool>("remove");       // the nurse deletes rather than edits
        QTest::addColumn<QString>("words");     // the refusal's, or "" when the write goes through
        QTest::addColumn<QString>("stored");
        QTest::newRow("unchanged edit") << "" << false << "" << "Feeding well, pink";
        QTest::newRow("unchanged delete") << "" << true << "" << "(gone)";
        // Another station stores the same note with trailing blanks, and the row still counts as
        // unchanged, so the edit goes through.
        QTest::newRow("same text, trailing blank") << "UPDATE STATION.tbNurseNotes SET Notes = 'Feeding well  '" << false << ""
                                                   << "Feeding well, pink";
        // Only the start of the words is compared, so the text after the writer's ID may differ.
        const QString changed = QStringLiteral("17 The note of DELA CRUZ, BABY (126001) was changed at another station since it "
                                               "was shown: it now holds taken 12/15/2026 08:30 AM, note \"Pale\" (by N002, ");
        QTest::newRow("changed, then edited") << "UPDATE STATION.tbNurseNotes SET Notes = 'Pale', UserID = 'N002'" << false << changed
                                              << "Pale";
        QTest::newRow("changed, then deleted") << "UPDATE STATION.tbNurseNotes SET Notes = 'Pale', UserID = 'N002'" << true << changed
                                               << "Pale";
        const QString gone = QStringLiteral("17 The note of DELA CRUZ, BABY (126001) was deleted at another station since it was "
                                            "shown. Nothing was saved.");
        QTest::newRow("deleted, then edited") << "DELETE FROM STATION.tbNurseNotes" << false << gone << "(gone)";
        QTest::newRow("deleted, then deleted") << "DELETE FROM STATION.tbNurseNotes" << true << gone << "(gone)";
    }
    void writesBackOnlyWhatWasShown()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, remove);
        QFETCH(QString, words);
        QFETCH(QString, stored);
        TestDatabase t;
        db::Connection &c = t.conn();
        addNote(c, 7, QStringLiteral("Feeding well"));
        addNote(c, 8, QStringLiteral("Another baby's row stays"));
        const db::ShownRow shown = shownNote(7, QStringLiteral("Feeding well"));
        // The statement is limited to TransNum 7, so row 8 is never changed by it.
        if (!elsewhere.isEmpty())
            t.openAnother()->Execute(elsewhere + QStringLiteral(" WHERE TransNum = 7"));
        const QString said = refusal([&] {
            db::Transaction tx(c);
            if (remove)
                db::deleteAsShown(c, shown);
            else
                db::updateAsShown(c, shown, {{QStringLiteral("Notes"), QStringLiteral("Feeding well, pink")}});
            tx.commit();
        });
        if (words.isEmpty())
            QCOMPARE(said, QString());
        else
            QVERIFY2(said.startsWith(words), qPrintable(said));
        // A refused save leaves what the other station wrote. Row 8 checks that a write reaches
        // only the row its key names.
        QCOMPARE(noteOf(c, 7), stored);
        QCOMPARE(noteOf(c, 8), QStringLiteral("Another baby's row stays"));
    }

    void outsideATransactionNothingIsWritten()
    {
        TestDatabase t;
        addNote(t.conn(), 7, QStringLiteral("Feeding well"));
        // With no db::Transaction open, the delete is expected to throw with the number
        // DbError::Transaction and to leave the note stored.
        QVERIFY(refusal([&] { db::deleteAsShown(t.conn(), shownNote(7, QStringLiteral("Feeding well"))); })
                    .startsWith(QString::number(db::DbError::Transaction)));
        QCOMPARE(noteOf(t.conn(), 7), QStringLiteral("Feeding well"));
    }

    // A name that is no identifier never reaches SQL text.
    void namesThatAreNoIdentifiersAreRefused()
    {
        TestDatabase t;
        db::ShownRow shown = shownNote(7, QStringLiteral("x"));
        shown.table = QStringLiteral("STATION.tbNurseNotes; DROP TABLE STATION.tbNurseNotes");
        // A transaction is open, so the refusal can only come from the name check.
        db::Transaction tx(t.conn());
        QVERIFY(refusal([&] { db::deleteAsShown(t.conn(), shown); }).contains(QLatin1String("is not a table or column name")));
    }

    // A set shown as a list (a shift's figures) is compared whole: a row added, changed or
    // removed elsewhere refuses the replace.
    void aShownSetIsComparedWhole_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("refused");
        QTest::newRow("as shown") << "" << false;
        QTest::newRow("a row added") << "INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, Notes) VALUES (9, '126001', 'Added')" << true;
        QTest::newRow("a row changed") << "UPDATE STATION.tbNurseNotes SET Notes = 'Pale' WHERE TransNum = 8" << true;
        QTest::newRow("a row removed") << "DELETE FROM STATION.tbNurseNotes WHERE TransNum = 8" << true;
        QTest::newRow("another baby's row added")
            << "INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, Notes) VALUES (9, '126002', 'Hers')" << false;
    }
    // The IDNum filter decides which rows form the set. A row of another IDNum added elsewhere
    // does not refuse the set, while a change to row 7 or 8, or a new row of the same IDNum, does.
    void aShownSetIsComparedWhole()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, refused);
        TestDatabase t;
        db::Connection &c = t.conn();
        addNote(c, 7, QStringLiteral("Feeding well"));
        addNote(c, 8, QStringLiteral("Asleep"));
        db::ShownRows shown;
        shown.what = QStringLiteral("The notes of DELA CRUZ, BABY (126001)");
        shown.table = QStringLiteral("STATION.tbNurseNotes");
        shown.filter = {{QStringLiteral("IDNum"), QStringLiteral("126001")}};
        shown.columns = {QStringLiteral("TransNum"), QStringLiteral("Notes")};
        shown.orderBy = QStringLiteral("TransNum");
        shown.rows = {{8, QStringLiteral("Asleep")}, {7, QStringLiteral("Feeding well")}};
        if (!elsewhere.isEmpty())
            t.openAnother()->Execute(elsewhere);
        db::Transaction tx(c);
        const QString said = refusal([&] { db::requireAsShown(c, shown); });
        // A refusal's words begin with the set's what. An empty said, when nothing is refused,
        // never starts with them.
        QCOMPARE(said.startsWith(QLatin1String("17 The notes of DELA CRUZ, BABY (126001) was")), refused);
    }
};

NURSERY_TEST(ShownRowTest)
#include "ShownRowTest.moc"
