/*
 * Covers the user rights rules and the rights editor window. RightsLineHolds and CheckUserRight
 * are checked from table rows against a rights line stored for each employee, a string of codes
 * each preceded by a bar. The editor slots seed two nurses and a rights catalogue, then sign a
 * nurse in through clsCurrentuser so the editor's work goes through her connection. They search,
 * pick, tick and save through the dialog, then read the stored line and the history back from the
 * database. init points gCurrentUser at a member user for the table-driven rows and cleanup clears
 * it; signedIn repoints the global at the signed-in nurse.
 */
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmUserRights.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/Modal.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

using testsupport::whenShown;

namespace {

void setRights(db::Connection &c, const QString &code, const QString &line)
{
    server::insertRow(c, "STATION.tbNurseUserRights", {{"EmployeeID", code}, {"EmployeeRights", line}});
}

QString storedRights(db::Connection &c, const QString &code)
{
    // A missing row reads as "<no row>", which sets it apart from an empty stored line.
    const db::Recordset rs = c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"), {code});
    return rs.IsEOF() ? QStringLiteral("<no row>") : rs[0].text();
}

// Two nurses of the station and a catalogue with a three-character code and an inactive right.
void addEditorData(db::Connection &c)
{
    // The third argument is the nurse's stored rights line: N001 holds 1 and 29, N002 holds 3, 22
    // and 77.
    fixtures::addNurse(c, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|29"), QStringLiteral("SANTOS"),
                       QStringLiteral("MARIA"), QStringLiteral("CRUZ"));
    fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("|3|22|77"), QStringLiteral("REYES"),
                       QStringLiteral("ANA"), QStringLiteral("LOPEZ"));
    // Item 9 is inactive and so not offered, and 101 is a three-character code; 29 and 77 are
    // absent, so the editor never lists them.
    for (auto [id, desc, status] : {std::tuple{"1", "Requests", "A"}, {"3", "Post charges", "A"}, {"9", "Retired right", "I"},
                                    {"22", "Revoke charges", "A"}, {"101", "Sign off the census", "A"}})
        server::insertRow(c, "STATION.tbNurseUserSettings", {{"ItemID", id}, {"Description", desc}, {"Status", status}});
}


// The editor's saves go through as the nurse who gave her password at sign-in.
std::unique_ptr<components::clsCurrentuser> signedIn(const SharedDatabase &t, const QString &code, const QString &password)
{
    auto user = std::make_unique<components::clsCurrentuser>();
    user->PasswordDeptCode = QStringLiteral("NICU");
    user->setConnectionString(t.connectionString());
    // Returns null when the sign-in is refused, and every caller asserts against that;
    // gCurrentUser then points into the returned object, so it must stay alive while the editor
    // runs.
    if (user->logIn(code, password) != components::clsCurrentuser::LogInResult::Accepted)
        return nullptr;
    gCurrentUser = user.get();
    // as the program does: the windows work on her connection, where she is signed in
    setSharedConnectionProvider([u = user.get()]() -> db::Connection & { return u->sqlconnection(); });
    return user;
}

// The editor's data, nurse `code` signed in, at station NIC.
struct EditorWard {
    SharedDatabase t;
    std::unique_ptr<components::clsCurrentuser> nurse;
    // The data must exist before the sign-in checks the password, and the station is set here,
    // before any editor is built.
    explicit EditorWard(const QString &code)
    {
        addEditorData(t.conn());
        nurse = signedIn(t, code, QStringLiteral("nicu"));
        gStationCode = QStringLiteral("NIC");
    }
};

QStringList checkedCodes(const frmUserRights &f)
{
    QStringList out;
    // Index i maps to a catalogue code through RightCodeOf, so the result follows list order.
    for (int i = 0; i < f.lstRights->count(); ++i)
        if (f.lstRights->item(i)->checkState() == Qt::Checked)
            out << f.RightCodeOf(i);
    return out;
}

void searchAndPick(frmUserRights &f, const QString &text, const QString &code)
{
    f.txtEmployeeID->setText(text);
    QTest::keyClick(f.txtEmployeeID, Qt::Key_Return);
    // Row 0 of the grid is its header, so the scan starts at 1; Return on the grid picks the
    // current row, and a code that is never found fails the test, naming that code.
    for (int r = 1; r < f.grdUsers->Rows(); ++r)
        if (NurseUserColumns().text(*f.grdUsers, r, "EmployeeCode") == code) {
            f.grdUsers->setRow(r);
            QTest::keyClick(f.grdUsers->view(), Qt::Key_Return);
            return;
        }
    QFAIL(qPrintable(code + QStringLiteral(" not found")));
}

} // namespace

class UserRightsTest : public QObject {
    Q_OBJECT
    components::clsCurrentuser m_user;

private slots:
    void init()
    {
        // The trailing blank checks that the logged-in code still finds N001's stored line.
        m_user.EmployeeCode = QStringLiteral("N001 ");
        gCurrentUser = &m_user;
    }
    void cleanup() { gCurrentUser = nullptr; }

    void rightsLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("held");
        QTest::newRow("3 in |1|3|22") << "|1|3|22" << "3" << true;
        QTest::newRow("22 in |1|3|22") << "|1|3|22" << "22" << true;
        // Codes match whole between bars, so 2 is not found inside 22, nor 1 inside 10 or 21.
        QTest::newRow("2 is not part of 22") << "|1|3|22" << "2" << false;
        QTest::newRow("1 is not part of 10 or 21") << "|10|21" << "1" << false;
        // Text before the first bar is not a code: in "1|2" only 2 counts, and a line of one
        // character holds nothing.
        QTest::newRow("text before the first bar ignored") << "1|2" << "1" << false;
        QTest::newRow("code after the first bar") << "1|2" << "2" << true;
        QTest::newRow("one character holds nothing") << "5" << "5" << false;
        QTest::newRow("empty line") << "" << "1" << false;
        // Blanks are trimmed on both sides, so a padded right still finds a padded stored code.
        QTest::newRow("blanks around codes") << "| 4 |29 " << " 29" << true;
        // A blank right never matches, not even the empty code between two bars.
        QTest::newRow("blank right") << "|1||3" << " " << false;
        // A line holding 101 does not hold 01, because only whole codes match.
        QTest::newRow("longer code kept whole") << "|101" << "01" << false;
    }
    void rightsLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, right);
        QFETCH(bool, held);
        QCOMPARE(RightsLineHolds(line, right), held);
    }

    void whoseRightIsTested_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<int>("useGivenId");
        QTest::addColumn<bool>("held");
        // N001 (logged in) holds every right tested here; N002 holds 3 and 22.
        QTest::newRow("logged-in user") << "1" << "" << 0 << true;
        // With flag 0, a given id is used instead of the logged-in user; an empty id falls back to
        // the logged-in user, but flag 1 with a blank id asks about no one.
        QTest::newRow("given nurse") << "1" << "N002" << 0 << false;
        QTest::newRow("given nurse holds it") << " 22 " << " N002 " << 0 << true;
        QTest::newRow("blank id with flag 1 is no one") << "1" << "" << 1 << false;
        QTest::newRow("unknown nurse") << "3" << "N404" << 1 << false;
        // Rights of the validated person and of the supervisor never fall back to the logged-in user.
        QTest::newRow("20 without a validated person") << "20" << "" << 0 << false;
        // Rights 20, 22 and 28 belong to the validated person and 29 to the supervisor, so with no
        // id they are refused even though N001 holds them; a blank id counts as none.
        QTest::newRow("22 without a validated person") << "22" << "" << 0 << false;
        QTest::newRow("28 without a validated person") << "28" << " " << 0 << false;
        QTest::newRow("29 without a supervisor") << "29" << "" << 0 << false;
        QTest::newRow("28 of the validated person") << "28" << "N002" << 1 << false;
        // With flag 1, the given nurse's own line decides: N002 lacks 28, and N001 holds 29.
        QTest::newRow("29 of the logged-in nurse signing in") << "29" << "N001" << 1 << true;
    }
    void whoseRightIsTested()
    {
        QFETCH(QString, right);
        QFETCH(QString, employee);
        QFETCH(int, useGivenId);
        QFETCH(bool, held);
        SharedDatabase t;
        // Each row gets a fresh database holding only these two lines.
        setRights(t.conn(), QStringLiteral("N001"), QStringLiteral("|1|20|22|28|29"));
        setRights(t.conn(), QStringLiteral("N002"), QStringLiteral("|3|22"));
        QCOMPARE(CheckUserRight(right, employee, qint16(useGivenId)), held);
    }

    void editorSavesThePickedNurseWithWholeCodes()
    {
        SharedDatabase t;
        addEditorData(t.conn());
        const auto nurse = signedIn(t, QStringLiteral("N001"), QStringLiteral("nicu"));
        QVERIFY(nurse);
        gStationCode = QStringLiteral("NIC");
        frmUserRights f;
        MessageScript script;
        // The confirmation names the saved nurse with her code, showing whose line was written.
        script.ok(QStringLiteral("User rights successfully updated.\n\nREYES, ANA LOPEZ (N002)"));
        whenShown(f, [&] {
            QVERIFY(!f.fraRights->isEnabled() && !f.cmdSave->isEnabled());
            // Four of the five catalogue items are listed because the inactive one is left out.
            QCOMPARE(f.lstRights->count(), 4); // the inactive right is not offered
            // "n00" matches both nurses, so searchAndPick has to choose N002 from the grid.
            searchAndPick(f, QStringLiteral("n00"), QStringLiteral("N002"));
            QCOMPARE(f.txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
            QCOMPARE(checkedCodes(f), (QStringList{"3", "22"})); // 77 is in no catalogue line
            QVERIFY(f.fraRights->isEnabled() && f.cmdSave->isEnabled());
            // Editing the search box after the pick does not change whose line is saved: the save
            // below still writes N002's.
            f.txtEmployeeID->setText(QStringLiteral("N001")); // the box changes after the pick
            // The items follow catalogue order: 1, 3, 22, 101.
            f.lstRights->item(1)->setCheckState(Qt::Unchecked); // 3
            f.lstRights->item(3)->setCheckState(Qt::Checked);   // 101
            f.cmdSave->click();
        });
        QCOMPARE(f.exec(), int(QDialog::Accepted));
        script.verifyDone();
        // The saved line holds only the ticked catalogue codes, in catalogue order. 77, absent
        // from the catalogue, is dropped, and 101 is stored whole.
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N002")), QStringLiteral("|22|101"));
        // The signed-in nurse's own line is untouched.
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N001")), QStringLiteral("|1|29"));
        QVERIFY(CheckUserRight(QStringLiteral("101"), QStringLiteral("N002"), 1)); // read afresh
        QVERIFY(!CheckUserRight(QStringLiteral("3"), QStringLiteral("N002"), 1));
        // The history row records the signed-in nurse as the one who made the change.
        const db::Recordset who = t.conn().Query(QStringLiteral("SELECT ChangedBy FROM STATION.tbNurseUserRightsHistory"));
        QCOMPARE(who[0].text(), QStringLiteral("N001"));
    }

    // A second search after a pick shows no nurse's rights until one is picked again: Save
    // never stores the first nurse's line while the boxes show another's.
    void aSecondSearchDropsThePick()
    {
        SharedDatabase t;
        addEditorData(t.conn());
        const auto nurse = signedIn(t, QStringLiteral("N001"), QStringLiteral("nicu"));
        QVERIFY(nurse);
        gStationCode = QStringLiteral("NIC");
        frmUserRights f;
        MessageScript script;
        whenShown(f, [&] {
            searchAndPick(f, QStringLiteral("n00"), QStringLiteral("N002"));
            QVERIFY(f.cmdSave->isEnabled());
            f.txtEmployeeID->selectAll();
            // Typing a new code and pressing Return runs a fresh search, which clears the pick,
            // the name and the ticks, and disables Save and the rights frame.
            QTest::keyClicks(f.txtEmployeeID, QStringLiteral("N001"));
            QTest::keyClick(f.txtEmployeeID, Qt::Key_Return);
            QVERIFY(!f.cmdSave->isEnabled() && !f.fraRights->isEnabled());
            QVERIFY(f.txtEmployee->text().isEmpty());
            QCOMPARE(checkedCodes(f), QStringList());
            f.reject();
        });
        f.exec();
        script.verifyDone();
        // The editor was rejected with nothing saved, so N002 keeps her seeded line, 77 included.
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N002")), QStringLiteral("|3|22|77"));
    }

    void editorMarksAndSelectAll()
    {
        SharedDatabase t;
        addEditorData(t.conn());
        const auto nurse = signedIn(t, QStringLiteral("N001"), QStringLiteral("nicu"));
        QVERIFY(nurse);
        gStationCode = QStringLiteral("NIC");
        frmUserRights f;
        MessageScript script;
        script.ok(QStringLiteral("User rights successfully updated."));
        whenShown(f, [&] {
            f.txtEmployeeID->setText(QStringLiteral("nobody"));
            f.cmdSearch->click();
            // A search with no match leaves the grid and its frame disabled and the first data
            // cell empty.
            QVERIFY(!f.grdUsers->isEnabled() && !f.fmeUsers->isEnabled());
            QVERIFY(f.grdUsers->TextMatrix(1, 1).isEmpty());

            searchAndPick(f, QStringLiteral("santos"), QStringLiteral("N001"));
            searchAndPick(f, QStringLiteral("N002"), QStringLiteral("N002"));
            // Picking a second nurse replaces the first nurse's ticks rather than adding to them.
            QCOMPARE(checkedCodes(f), (QStringList{"3", "22"})); // only the second nurse's rights
            f.chkSelectAll->setChecked(true);
            // Select all ticks every offered item, and clearing it unticks them all.
            QCOMPARE(checkedCodes(f), (QStringList{"1", "3", "22", "101"}));
            f.chkSelectAll->setChecked(false);
            QCOMPARE(checkedCodes(f), QStringList{});
            f.chkSelectAll->setChecked(true);
            f.cmdSave->click();
        });
        f.exec();
        script.verifyDone();
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N002")), QStringLiteral("|1|3|22|101")); // catalogue order
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N001")), QStringLiteral("|1|29"));
    }

    // A staff nurse gives nobody rights, herself included: told, nothing sent, the editor open.
    void aNurseWithoutTheSupervisoryRightChangesNoRights()
    {
        // N002 signs in, and her line lacks 29, the right N001 holds and saves with in the other
        // slots.
        EditorWard w(QStringLiteral("N002"));
        QVERIFY(w.nurse);
        SharedDatabase &t = w.t;
        frmUserRights f;
        MessageScript script;
        script.ok(QStringLiteral("Only a nurse with the supervisory right changes a nurse's rights."));
        whenShown(f, [&] {
            searchAndPick(f, QStringLiteral("N002"), QStringLiteral("N002"));
            f.chkSelectAll->setChecked(true);
            f.cmdSave->click();
            // After the refusal the editor stays open; the slot closes it itself with reject.
            QVERIFY(f.isVisible());
            f.reject();
        });
        f.exec();
        script.verifyDone();
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N002")), QStringLiteral("|3|22|77"));
        // A refused save writes no history row.
        QVERIFY(t.conn().Query(QStringLiteral("SELECT 1 FROM STATION.tbNurseUserRightsHistory")).IsEOF());
    }

    void failedSaveKeepsTheEditorOpenAndTheRights()
    {
        EditorWard w(QStringLiteral("N001"));
        QVERIFY(w.nurse);
        SharedDatabase &t = w.t;
        frmUserRights f;
        MessageScript script;
        script.ok(QStringLiteral("There is no nurse with the code"));
        whenShown(f, [&] {
            searchAndPick(f, QStringLiteral("N002"), QStringLiteral("N002"));
            // the nurse leaves the roster while the editor is open
            t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDepartmentAccess WHERE EmployeeID = 'N002'"));
            // Removing both the department access rows and the user row takes N002 off the roster
            // between the pick and the save.
            t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseUsers WHERE EmployeeID = 'N002'"));
            f.lstRights->item(0)->setCheckState(Qt::Checked);
            f.cmdSave->click();
            QVERIFY(f.isVisible());
            // After the failed save, the editor is still up and no transaction is left open on the
            // connection.
            QVERIFY(!t.conn().InTransaction());
        });
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        script.verifyDone();
        // The error message begins with the missing-code text and ends by asking the user to
        // notify the IT department.
        QVERIFY(script.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // N002's seeded line survives the failed save unchanged.
        QCOMPARE(storedRights(t.conn(), QStringLiteral("N002")), QStringLiteral("|3|22|77"));
    }
};

NURSERY_TEST(UserRightsTest)
#include "UserRightsTest.moc"
