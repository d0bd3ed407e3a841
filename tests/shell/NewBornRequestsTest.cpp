/*
 * Tests the newborn admission requests window and the list query behind it. It covers searches by
 * day, date, newborn name and mother's name, row colours, header sorting, long lists loaded in
 * parts, and revoking a request. RequestsDatabase adds five requests around a fixed server time,
 * plus helpers that read a request's status and the station log. Most tests build that database
 * and queue the expected message boxes in a MessageScript. They then act inside the modal form
 * through inRequests, and check afterwards that every queued box was shown.
 */
#include "platform/db/Connection.h"
#include "platform/ui/ListView.h"
#include "server/Rows.h"
#include "shell/newborn/NewBornData.h"
#include "shell/newborn/frmNewBornRequests.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"
#include "NewBornFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

// Texts of the message boxes the form shows when a search finds nothing and when the search box is
// empty.
const QString kNoRecord = QStringLiteral("No record found based on key entered.");
const QString kNeedKey = QStringLiteral("Please enter search key to filter results.");

// Requests around the server's day, 12/12/2026 10:00.
class RequestsDatabase : public NewBornDatabase {
public:
    RequestsDatabase()
    {
        // The fixed server time pins "today" to 12/12/2026. The births sit on day edges: NB1 at
        // 00:00:00 on the 12th, NB2 at 23:59:59 on the 11th, and NB4 at 23:59:59 on the 10th.
        // Status letters as the tests use them: N pending, R revoked, Y admitted.
        conn().setFixedServerTime(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        add("NB1", "SANTOSA", "BABY BOY", "", "REYES, ANA", {QDate(2026, 12, 12), QTime(0, 0)}, "N");
        add("NB2", "CRUZ", "BABY SANTOS", "", "LIM, ROSA", {QDate(2026, 12, 11), QTime(23, 59, 59)}, "R");
        add("NB3", "DIAZ", "BABY GIRL", "DELOSSANTOS", "CRUZ, SANTOSA", {QDate(2026, 12, 11), QTime(0, 0)}, "Y");
        add("NB4", "ABAD", "BABY BOY", "", "TAN, LUZ", {QDate(2026, 12, 10), QTime(23, 59, 59)}, "N");
        add("NB5", "BATO", "BABY GIRL", "", "GO, IDA", {QDate(2026, 12, 13), QTime(8, 0)}, "N");
    }
    // Every request gets gender M and a weight of 3000 g. Only the ID, names, mother, birth time
    // (stored as AdmissionDateTime) and status vary.
    void add(const char *id, const char *last, const char *first, const char *middle, const char *mother, const QDateTime &birth,
             const char *status)
    {
        server::insertRow(conn(), "STATION.tbNewBornRegistration",
                          {{"IDNum", id}, {"LastName", last}, {"FirstName", first}, {"MiddleName", middle}, {"NameOfMother", mother},
                           {"Gender", "M"}, {"Weight", 3000.0}, {"WeightUnit", "g"}, {"AdmissionDateTime", birth}, {"Status", status}});
    }
    // Reads the first field of the first row, so it gives the status of the one request with that
    // IDNum.
    QString status(const char *id)
    {
        return conn().Query(QStringLiteral("SELECT Status FROM STATION.tbNewBornRegistration WHERE IDNum = ?"), {QString::fromLatin1(id)})
            .field(0)
            .text();
    }
    // One "IDNum|Remarks|UserID|StationID" string per station log row, so a test can compare the
    // whole log in one QCOMPARE.
    QStringList logs()
    {
        QStringList out;
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT IDNum, Remarks, UserID, StationID FROM STATION.tbStationLogs"));
        for (const auto &row : rs.rows())
            out << row.value(0).toString() + u'|' + row.value(1).toString() + u'|' + row.value(2).toString() + u'|' + row.value(3).toString();
        return out;
    }
};

// List rows are numbered from 1 to Count(), so the loop starts at 1.
QStringList ids(const ui::ListView &l)
{
    QStringList out;
    for (int i = 1; i <= l.Count(); ++i)
        out << l.subItem(i, frmNewBornRequests::IDNum);
    return out;
}

void inRequests(std::function<void(frmNewBornRequests &)> act)
{
    // Deleting the current instance makes instance() build a new form, so no list, selection or
    // sort state carries over from the previous test.
    delete &frmNewBornRequests::instance();
    frmNewBornRequests &f = frmNewBornRequests::instance();
    // act runs once the modal form is on screen, because exec() blocks until the form closes.
    whenShown(f, [&f, act] { act(f); });
    f.exec();
}

} // namespace

class NewBornRequestsTest : public QObject {
    Q_OBJECT
private slots:
    // Unloads every form after each test function, so dialogs left open by one case cannot answer
    // the next.
    void cleanup() { ui::unloadAll(); }

    // Days are the server's: a birth at 00:00:00 counts for its own day.
    void searchesByDayNameAndMother_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("mother");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("found");
        // "Today" is the server's 12/12 and yields NB1 (born at 00:00:00) and NB5 (dated the
        // 13th). "Yesterday" yields NB2 (23:59:59) and NB3 (00:00:00) of the 11th.
        QTest::newRow("today") << "Command1" << false << "" << QDate() << QStringList{"NB1", "NB5"};
        QTest::newRow("yesterday") << "Command2" << false << "" << QDate() << QStringList{"NB2", "NB3"};
        QTest::newRow("by date") << "cmdSearchBydate" << false << "" << QDate(2026, 12, 10) << QStringList{"NB4"};
        QTest::newRow("by empty date") << "cmdSearchBydate" << false << "" << QDate(2026, 12, 1) << QStringList{};
        // Lower-case "santos" matches the start of SANTOSA (last name), the end of BABY SANTOS
        // (first name) and the middle of DELOSSANTOS (middle name), so the match ignores case and
        // covers all three name fields.
        QTest::newRow("name start, middle, end") << "cmdSearch" << false << "santos" << QDate() << QStringList{"NB1", "NB2", "NB3"};
        // With the mother option, SANTOSA matches only NB3's mother "CRUZ, SANTOSA", not NB1's
        // last name SANTOSA.
        QTest::newRow("mother") << "cmdSearch" << true << "SANTOSA" << QDate() << QStringList{"NB3"};
        // "%" is matched as a literal character. No name contains it, so the no-record box is
        // expected.
        QTest::newRow("wildcards are text") << "cmdSearch" << false << "%" << QDate() << QStringList{};
    }
    void searchesByDayNameAndMother()
    {
        QFETCH(QString, button);
        QFETCH(bool, mother);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QStringList, found);
        RequestsDatabase t;
        MessageScript script;
        // An empty result must show the no-record box; verifyDone fails if a queued box never
        // appeared.
        if (found.isEmpty())
            script.ok(kNoRecord);
        inRequests([&](frmNewBornRequests &f) {
            // The date box opens on the server's day, not the test machine's.
            QCOMPARE(f.dtDate->date(), QDate(2026, 12, 12));
            (mother ? f.Option2 : f.Option1)->setChecked(true);
            f.txtSearch->setText(text);
            if (date.isValid())
                f.dtDate->setDate(date);
            // The button is found by object name, so each data row names the widget it clicks.
            f.findChild<QPushButton *>(button)->click();
            QStringList got = ids(*f.lvwAdmRequests);
            // Sorted because these checks are about which requests are found, not their order.
            got.sort();
            QCOMPARE(got, found);
        });
        script.verifyDone();
    }

    // The name search reads through a text index where the backend keeps one: it follows
    // renamed and removed requests, and matches as the plain comparison does.
    void nameSearchFollowsRenamedAndRemovedRequests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("new name") << "santiago" << QStringList{"NB4"};
        QTest::newRow("old name") << "ABAD" << QStringList{};
        QTest::newRow("removed") << "SANTOSA" << QStringList{};
        QTest::newRow("two letters") << "os" << QStringList{"NB2", "NB3"};
        QTest::newRow("across two names") << "CRUZBABY" << QStringList{};
        QTest::newRow("quote") << "o\"ne" << QStringList{"NB6"};
        QTest::newRow("letter with a mark") << "PEÑA" << QStringList{"NB7"};
    }
    void nameSearchFollowsRenamedAndRemovedRequests()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        RequestsDatabase t;
        // NB6 puts a double quote in a name, and NB7 a letter with a mark; both are born on the
        // 9th.
        t.add("NB6", "O\"NEIL", "BABY BOY", "", "O, ANA", {QDate(2026, 12, 9), QTime(1, 0)}, "N");
        t.add("NB7", "DELA PEÑA", "BABY GIRL", "", "PEÑA, ANA", {QDate(2026, 12, 9), QTime(2, 0)}, "N");
        // After the rename, "santiago" finds NB4 and its old name ABAD finds nothing. After NB1 is
        // deleted, SANTOSA finds nothing in the newborn name fields.
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNewBornRegistration SET LastName = 'SANTIAGO' WHERE IDNum = 'NB4'"));
        t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNewBornRegistration WHERE IDNum = 'NB1'"));
        const db::Recordset rs = ListNewBornRequests(RequestSearch::NewBornName, text, {}, QDate(2026, 12, 12));
        QStringList got;
        for (const auto &row : rs.rows())
            got << row.value(rs.fieldIndex(QStringLiteral("IDNum"))).toString();
        got.sort();
        QCOMPARE(got, found);
    }

    void colouredAndSortedByHeader()
    {
        RequestsDatabase t;
        MessageScript script;
        script.ok(kNeedKey);
        inRequests([&](frmNewBornRequests &f) {
            f.cmdSearch->click(); // empty box: only the message
            ui::ListView &l = *f.lvwAdmRequests;
            f.txtSearch->setText(QStringLiteral("BABY"));
            f.cmdSearch->click();
            QCOMPARE(l.Count(), 5);
            // indexOf counts from 0, so +1 gives the list's 1-based row and topLevelItem takes it
            // back with -1.
            const int revoked = int(ids(l).indexOf(QStringLiteral("NB2"))) + 1, admitted = int(ids(l).indexOf(QStringLiteral("NB3"))) + 1;
            // The revoked request (NB2) shows column 3 in red; the admitted one (NB3) shows column
            // 0 in dark blue.
            QCOMPARE(l.topLevelItem(revoked - 1)->foreground(3).color(), QColor(Qt::red));
            QCOMPARE(l.topLevelItem(admitted - 1)->foreground(0).color(), QColor(0, 0, 0xC0));
            // A first click on column 0 sorts by last name ascending (ABAD, BATO, CRUZ, DIAZ,
            // SANTOSA) and shows "down"; a second click reverses the order and shows "up".
            emit l.ColumnClick(0);
            QCOMPARE(ids(l), (QStringList{"NB4", "NB5", "NB2", "NB3", "NB1"}));
            QCOMPARE(f.headerPicture(0), QStringLiteral("down"));
            emit l.ColumnClick(0);
            QCOMPARE(ids(l), (QStringList{"NB1", "NB3", "NB2", "NB5", "NB4"}));
            QCOMPARE(f.headerPicture(0), QStringLiteral("up"));
            // Birth order is NB4 (10th), NB3 (11th 00:00:00), NB2 (11th 23:59:59), NB1 (12th) and
            // NB5 (13th). Clicking a new column clears the picture on the old one.
            emit l.ColumnClick(1); // by date, not by the text shown
            QCOMPARE(ids(l), (QStringList{"NB4", "NB3", "NB2", "NB1", "NB5"}));
            QCOMPARE(f.headerPicture(0), QString());
            QCOMPARE(f.headerPicture(1), QStringLiteral("down"));
        });
        script.verifyDone();
    }

    // A long list shows its first screen at once and the rest once the event loop runs, each
    // request once; a heading clicked before the rest came sorts the whole list.
    void longListInParts_data()
    {
        QTest::addColumn<bool>("sortFirst");
        QTest::newRow("rest after the first screen") << false;
        QTest::newRow("heading clicked first") << true;
    }
    void longListInParts()
    {
        QFETCH(bool, sortFirst);
        RequestsDatabase t;
        // 245 added requests plus the 5 of the fixture make 250 matches for "BABY".
        const int more = 245;
        for (int i = 0; i < more; ++i)
            t.add(qPrintable(QStringLiteral("NC%1").arg(i, 3, 10, QLatin1Char('0'))), "MORALES", "BABY BOY", "", "MORALES, IDA",
                  {QDate(2026, 12, 1), QTime(0, 0).addSecs(60 * i)}, "N");
        inRequests([&](frmNewBornRequests &f) {
            ui::ListView &l = *f.lvwAdmRequests;
            QTest::keyClicks(f.txtSearch, QStringLiteral("BABY"));
            QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
            // Right after the click only the first screen of 100 rows is listed.
            QCOMPARE(l.Count(), 100);
            if (sortFirst)
                emit l.ColumnClick(frmNewBornRequests::Birth);
            else
                QTRY_COMPARE(l.Count(), more + 5);
            QStringList got = ids(l);
            QCOMPARE(got.size(), more + 5);
            // The set has as many entries as the list, so no request was added twice.
            QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), more + 5);
            if (sortFirst) {
                QCOMPARE(got.first(), QStringLiteral("NC000")); // the earliest birth
                QCOMPARE(got.last(), QStringLiteral("NB5"));
            }
            QTest::qWait(0); // the late rest adds nothing twice
            QCOMPARE(l.Count(), more + 5);
        });
    }

    void revokeRefusesRevokedAndAdmitted_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("revoked") << "NB2" << "Admission request is already revoked.";
        QTest::newRow("admitted") << "NB3" << "Patient is already admitted. Please coordinate with Admitting department.";
    }
    void revokeRefusesRevokedAndAdmitted()
    {
        QFETCH(QString, id);
        QFETCH(QString, message);
        RequestsDatabase t;
        MessageScript script;
        script.ok(message);
        inRequests([&](frmNewBornRequests &f) {
            // The "yesterday" list holds NB2 (revoked) and NB3 (admitted).
            f.Command2->click();
            f.lvwAdmRequests->setSelectedItem(int(ids(*f.lvwAdmRequests).indexOf(id)) + 1);
            f.cmdRevoke->click();
        });
        script.verifyDone();
        // No validation answer is scheduled and no log row is written: the refusal comes before
        // any sign-in.
        QVERIFY(t.logs().isEmpty());
    }

    // A pending request revoked with a reason from a "Today" list with an empty search box:
    // status, log row, and the same list read again with the request still selected.
    void revokesAPendingRequest()
    {
        // 12 characters plus 5000 dots make a 5012-character reason, far longer than the log
        // keeps.
        const QString kReason = QStringLiteral("DOUBLE ENTRY") + QString(5000, u'.');
        RequestsDatabase t;
        MessageScript script;
        script.yes(QStringLiteral("Are you sure you want to revoke Admission request for SANTOSA, BABY BOY (NB1)?"))
            .ok(QStringLiteral("Admission request for SANTOSA, BABY BOY (NB1) revoked."));
        inRequests([&](frmNewBornRequests &f) {
            f.Command1->click();
            f.lvwAdmRequests->setSelectedItem(int(ids(*f.lvwAdmRequests).indexOf(QStringLiteral("NB1"))) + 1);
            // Scheduled before the click because the validation dialog opens modally during
            // cmdRevoke's handler.
            whenValidationShows(true, kReason);
            f.cmdRevoke->click();
            ui::ListView &l = *f.lvwAdmRequests;
            QStringList listed = ids(l);
            listed.sort(); // a day's list comes in the order stored, which the backends choose
            QCOMPARE(listed, (QStringList{"NB1", "NB5"}));
            // After the list is read again, the same request stays selected and now shows status
            // R.
            QCOMPARE(l.subItem(l.SelectedItem(), frmNewBornRequests::IDNum), QStringLiteral("NB1"));
            QCOMPARE(l.subItem(l.SelectedItem(), frmNewBornRequests::Status), QStringLiteral("R"));
        });
        script.verifyDone();
        QCOMPARE(t.status("NB1"), QStringLiteral("R"));
        // the reason, pasted past what the log row takes after its words, keeps what fits
        const QString words = QStringLiteral("REVOKED NEW BORN ADMISSION REQUEST: ");
        // The prefix is 36 characters, so left(4000) keeps it whole plus the first 3964 characters
        // of the reason.
        QCOMPARE(t.logs(), QStringList{QStringLiteral("NB1|%1|N002|NICU").arg((words + kReason).left(4000))});
    }

    // Admitted after the list was loaded: nothing changes, and the nurse is told why.
    void revokeOfARequestAdmittedMeanwhile()
    {
        RequestsDatabase t;
        MessageScript script;
        script.yes(QStringLiteral("Are you sure")).ok(QStringLiteral("Patient is already admitted."));
        inRequests([&](frmNewBornRequests &f) {
            f.txtSearch->setText(QStringLiteral("ABAD"));
            f.cmdSearch->click();
            f.lvwAdmRequests->setSelectedItem(1);
            // The request becomes admitted after the list was loaded, so the revoke must read the
            // current status from the table, not from the list.
            t.conn().Execute(QStringLiteral("UPDATE STATION.tbNewBornRegistration SET Status = 'Y' WHERE IDNum = 'NB4'"));
            whenValidationShows(true, QStringLiteral("WRONG MOTHER"));
            f.cmdRevoke->click();
            QCOMPARE(ids(*f.lvwAdmRequests), QStringList{"NB4"}); // reloaded by the search box
            QCOMPARE(f.lvwAdmRequests->subItem(1, frmNewBornRequests::Status), QStringLiteral("Y"));
        });
        script.verifyDone();
        QCOMPARE(t.status("NB4"), QStringLiteral("Y"));
        QVERIFY(t.logs().isEmpty());
    }

    // The revoke and its log row stand or fall together, on every database: without the log
    // row the request stays pending and the nurse sees the error.
    void revokeWithoutItsLogRow()
    {
        RequestsDatabase t;
        // The log table is broken, so writing the log row fails after the status change would have
        // been made.
        fixtures::breakTable(t.conn(), QStringLiteral("STATION.tbStationLogs"));
        MessageScript script;
        script.yes(QStringLiteral("Are you sure")).ok(QStringLiteral("Please notify your IT department."));
        inRequests([&](frmNewBornRequests &f) {
            f.txtSearch->setText(QStringLiteral("ABAD"));
            f.cmdSearch->click();
            f.lvwAdmRequests->setSelectedItem(1);
            whenValidationShows(true, QStringLiteral("WRONG MOTHER"));
            f.cmdRevoke->click();
            // The list still shows N, and the table below agrees, so the status change was undone
            // together with the failed log row.
            QCOMPARE(f.lvwAdmRequests->subItem(1, frmNewBornRequests::Status), QStringLiteral("N"));
        });
        script.verifyDone();
        QCOMPARE(t.status("NB4"), QStringLiteral("N"));
    }
};

NURSERY_TEST(NewBornRequestsTest)
#include "NewBornRequestsTest.moc"
