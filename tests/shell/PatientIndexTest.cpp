/*
 * Tests the patient log book form against a seeded database, driving it through its own widgets.
 * LogBookDatabase seeds two patients, their visits and request lines, and fixes the global server
 * date. inLogBook opens the form the way the main menu does and runs a test body once the form is
 * shown. searchFor types into the hospital-number box and presses Return, and listed reads the
 * grid back as "IDNum|ItemDescription" strings. In each test, a MessageScript queues the message
 * boxes expected in order, and verifyDone checks that they all appeared.
 */
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "shell/WindowOpeners.h"
#include "shell/newborn/NewBornWindows.h"
#include "shell/newborn/frmPatientIndex.h"
#include "support/ChartFixture.h"
#include "support/CheckFixtures.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

// Expected whenever the found patient has no listed line, as for H2, whose only request belongs to
// another revenue.
const QString kNoProcedures = QStringLiteral("This patient has no operating procedure record on file.");
// Shown when a read fails, as after breakTable in refusalsAndFailures.
const QString kErrorNotice = QStringLiteral("Please notify your IT department.");

// H1 DELA CRUZ, BABY BOY SANTOS (admission 126001, out-patient visit 126201B) with two
// operating procedures, a revoked one and another revenue's line; H2 REYES, ANA with an
// admission (126002) and no procedures. The server's day: 12/12/2026.
class LogBookDatabase : public testsupport::PatientComponentDatabase {
public:
    // H1's address and blood type are written by a separate UPDATE, and the field checks in
    // findsThePatientByNumberOrName read them back.
    LogBookDatabase()
    {
        db::Connection &c = conn();
        fixtures::addPatient(c, {QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("BABY BOY"), QStringLiteral("SANTOS"),
                                 QStringLiteral("M"), QDateTime(QDate(2020, 12, 20), QTime(6, 0))});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET HouseStreet = '12 RIZAL ST.', Barangay = 'SAN ROQUE', "
                                 "Town = 'TARLAC CITY', Province = 'TARLAC', BloodType = 'O+' WHERE HospNum = 'H1'"));
        fixtures::addPatient(c, {QStringLiteral("H2"), QStringLiteral("REYES"), QStringLiteral("ANA"), QString(), QStringLiteral("F")});
        // The default row, which the class comment gives as H1's admission 126001.
        fixtures::addAdmission(c);
        fixtures::AdmissionRow other;
        other.idNum = QStringLiteral("126002");
        other.hospNum = QStringLiteral("H2");
        other.room = QStringLiteral("NICU-02");
        fixtures::addAdmission(c, other);
        fixtures::addOutPatientVisit(c);
        // Builds one request line at 9:00 on the given day, with the item code "X" plus the
        // request number so that no two items collide.
        auto procedure = [&](const char *num, const char *id, const char *revenue, const char *what, QDate on, const char *status) {
            fixtures::RequestRow r;
            r.requestNum = QLatin1String(num);
            r.idNum = QLatin1String(id);
            r.revenue = QLatin1String(revenue);
            r.item = QStringLiteral("X") + QLatin1String(num);
            r.description = QLatin1String(what);
            r.requestDate = QDateTime(on, QTime(9, 0));
            r.status = QLatin1String(status);
            fixtures::addRequest(c, r);
        };
        // R1 and R2 are the two lines the log book is expected to list, across an admission and an
        // out-patient visit. R3's "R" status and R4's PH revenue keep them out, and R5 leaves H2
        // with no DR line.
        procedure("R1", "126001", "DR", "CIRCUMCISION", QDate(2026, 12, 5), "X");
        procedure("R2", "126201B", "DR", "LUMBAR PUNCTURE", QDate(2026, 12, 9), "");
        procedure("R3", "126001", "DR", "EXCHANGE TRANSFUSION", QDate(2026, 12, 10), "R");
        procedure("R4", "126001", "PH", "PARACETAMOL DROPS", QDate(2026, 12, 11), "");
        procedure("R5", "126002", "PH", "VITAMIN K", QDate(2026, 12, 11), "");
        // A fixed server day makes the ages deterministic: 2026 - 2020 gives H1 an age of 6.
        gServerDate = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
        // Starts each test with no ward patient unless the test sets one, and the destructor
        // clears these again so that a test's values don't reach the next one.
        gCurrentHospNum.clear();
        gCurrentIdNum.clear();
    }
    ~LogBookDatabase()
    {
        gCurrentHospNum.clear();
        gCurrentIdNum.clear();
    }
};

// Also true when the focus is in a child of w, as with the grid, whose inner view holds the focus.
bool focusIn(const QWidget *w)
{
    const QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// Runs `act` in the open log book, opened as the main window's menu opens it.
void inLogBook(std::function<void(frmPatientIndex &)> act)
{
    // The callback is registered before the opener runs so that it fires when the form appears.
    // Once the opener has returned, the form must no longer be loaded.
    installNewBornWindows();
    frmPatientIndex &f = frmPatientIndex::instance();
    whenShown(f, [&f, act] { act(f); });
    windowOpeners().patientIndex();
    QVERIFY2(!frmPatientIndex::isLoaded(), "the log book outlived its closing");
}

void searchFor(frmPatientIndex &f, const QString &typed)
{
    // Clearing first keeps the previous search's text from prefixing the new one.
    f.txtHospNum->setFocus();
    f.txtHospNum->clear();
    QTest::keyClicks(f.txtHospNum, typed);
    QTest::keyClick(f.txtHospNum, Qt::Key_Return);
}

// Row 0 is the header and is skipped. An emptied grid still holds one blank row, so it lists as
// {"|"}.
QStringList listed(const frmPatientIndex &f)
{
    QStringList out;
    const ui::FlexGrid &g = *f.grdAdmissionList;
    for (int r = 1; r < g.Rows(); ++r)
        out << frmPatientIndex::columns().text(g, r, "IDNum") + u'|' + frmPatientIndex::columns().text(g, r, "ItemDescription");
    return out;
}

} // namespace

class PatientIndexTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so no opener override or loaded form carries over.
    void cleanup()
    {
        resetWindowOpeners();
        ui::unloadAll();
    }

    // Number and names are accepted in any case, and blanks around the commas are ignored.
    void findsThePatientByNumberOrName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("hospital number, lower case") << "h1";
        QTest::newRow("last, first") << "dela cruz, baby boy";
        QTest::newRow("last, first, middle with blanks") << "DELA CRUZ , BABY BOY , SANTOS";
    }
    void findsThePatientByNumberOrName()
    {
        QFETCH(QString, typed);
        LogBookDatabase t;
        MessageScript script;
        inLogBook([&](frmPatientIndex &f) {
            // The second tab starts hidden and disabled, and no search shown here changes that.
            QVERIFY(!f.tabAdmissions->isTabVisible(1) && !f.tabAdmissions->isTabEnabled(1));
            f.txtHospNum->setFocus();
            QVERIFY(f.Label3->text().startsWith(QLatin1String("Guideline: Enter hospital #")));
            QTest::keyClicks(f.txtHospNum, typed);
            // The box upper-cases while typing.
            QCOMPARE(f.txtHospNum->text(), typed.toUpper());
            QTest::keyClick(f.txtHospNum, Qt::Key_Return);
            QCOMPARE(f.txtHospNum->text(), QStringLiteral("H1"));
            QCOMPARE(f.txtPatientName->text(), QStringLiteral("DELA CRUZ, BABY BOY, SANTOS"));
            QCOMPARE(f.txtAddress[0]->text(), QStringLiteral("12 RIZAL ST."));
            QCOMPARE(f.txtAddress[1]->text(), QStringLiteral("SAN ROQUE"));
            QCOMPARE(f.txtAddress[2]->text(), QStringLiteral("TARLAC CITY, TARLAC"));
            QCOMPARE(f.txtBirthDate->text(), QStringLiteral("12/20/2020"));
            QCOMPARE(f.txtAge->text(), QStringLiteral("6")); // year numbers' difference: 5 completed years
            QCOMPARE(f.txtSex->text(), QStringLiteral("M"));
            QCOMPARE(f.txtBloodType->text(), QStringLiteral("O+"));
            // every visit's operating procedures, newest first; revoked and other revenues left out
            QCOMPARE(listed(f), (QStringList{"126201B|LUMBAR PUNCTURE", "126001|CIRCUMCISION"}));
            QVERIFY(f.grdAdmissionList->isEnabled());
            QVERIFY(focusIn(f.grdAdmissionList));
            // Column 5 is widened to 4000 and column 7 is hidden by a zero width.
            QCOMPARE(f.grdAdmissionList->ColWidth(5), 4000);
            QCOMPARE(f.grdAdmissionList->ColWidth(7), 0);
            QCOMPARE(f.Label3->text(), QString()); // the box lost the focus
        });
        script.verifyDone();
    }

    // A long log shows its first rows at once and the rest when the event loop runs: every
    // line once, newest first, the dates of both parts as the nurses write them.
    void aLongLogShowsItsFirstRowsThenTheRest()
    {
        LogBookDatabase t;
        constexpr int kLines = 130; // two items to each request number and day
        for (int i = 0; i < kLines; ++i) {
            fixtures::RequestRow r;
            // i / 2 pairs the lines: i = 0 and 1 share S000 on Nov 1, and i = 40 and 41 share
            // S020, back on Nov 1 again, since the day cycles through 1..20.
            r.requestNum = QStringLiteral("S%1").arg(i / 2, 3, 10, QLatin1Char('0'));
            r.idNum = QStringLiteral("126001");
            r.revenue = QStringLiteral("DR");
            r.item = QStringLiteral("Y%1").arg(i, 3, 10, QLatin1Char('0'));
            r.description = QStringLiteral("OPERATION %1").arg(i, 3, 10, QLatin1Char('0'));
            r.requestDate = QDateTime(QDate(2026, 11, 1 + (i / 2) % 20), QTime(14, 30));
            fixtures::addRequest(t.conn(), r);
        }
        // The 130 added lines plus R1 and R2.
        const int all = kLines + 2;
        inLogBook([&](frmPatientIndex &f) {
            const ui::FlexGrid &g = *f.grdAdmissionList;
            const ui::ColumnTable &cols = frmPatientIndex::columns();
            searchFor(f, QStringLiteral("H1"));
            // Straight after the search only part of the log is shown, headed by R2 (Dec 9), the
            // newest line.
            QVERIFY(g.Rows() - 1 < all);
            QCOMPARE(cols.text(g, 1, "RequestDate"), QStringLiteral("12/09/2026 09:00"));
            // QTRY_COMPARE runs the event loop until the remaining rows arrive.
            QTRY_COMPARE(g.Rows() - 1, all);
            QStringList lines = listed(f);
            // removeDuplicates returns how many it dropped. Since every description is distinct, 0
            // means each line appears once.
            QCOMPARE(lines.removeDuplicates(), 0);
            // The last row is one of the oldest lines, all of which fall on Nov 1 at 14:30.
            QCOMPARE(cols.text(g, all, "RequestDate"), QStringLiteral("11/01/2026 14:30"));
            // Closes the log book from inside the callback, before inLogBook checks that it was
            // unloaded.
            f.reject();
        });
    }

    void masterFields_data()
    {
        QTest::addColumn<QVariant>("birth");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("birthText");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sexText");
        // Against the server day of 12/12/2026, "before" falls a day short of the 26th birthday
        // and "after" falls on it, yet both rows expect 26.
        const QVariant before = QDateTime(QDate(2000, 12, 13), QTime(0, 0));
        const QVariant after = QDateTime(QDate(2000, 12, 12), QTime(23, 0));
        QTest::newRow("day before the birthday") << before << "" << "F" << "12/13/2000" << "26" << "REYES, ANA" << "F";
        QTest::newRow("on the birthday") << after << "CRUZ" << "M" << "12/12/2000" << "26" << "REYES, ANA, CRUZ" << "M";
        // Without a birth date the date and age stay empty, and a blank middle name is left out of
        // the name.
        QTest::newRow("birth date 0, sex unknown") << QVariant() << "  " << "" << "" << "" << "REYES, ANA" << "F";
    }
    void masterFields()
    {
        QFETCH(QVariant, birth);
        QFETCH(QString, middle);
        QFETCH(QString, sex);
        LogBookDatabase t;
        // An invalid QVariant in the data row becomes a null QDateTime, so the column is set to
        // NULL.
        t.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET BirthDate = ?, MiddleName = ?, Sex = ? WHERE HospNum = 'H2'"),
                         {birth.isValid() ? birth : QVariant(QMetaType::fromType<QDateTime>()), middle, sex});
        MessageScript script;
        // H2 has no DR line, so every row ends with this message.
        script.ok(kNoProcedures);
        inLogBook([&](frmPatientIndex &f) {
            searchFor(f, QStringLiteral("H2"));
            QTEST(f.txtBirthDate->text(), "birthText");
            QTEST(f.txtAge->text(), "age");
            QTEST(f.txtPatientName->text(), "name");
            QTEST(f.txtSex->text(), "sexText");
        });
        script.verifyDone();
        // The last message shown, the no-procedures one, carries the Notification title and the
        // Critical icon.
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(script.last().icon, ui::Icon::Critical);
    }

    void refusalsAndFailures()
    {
        LogBookDatabase t;
        MessageScript script;
        inLogBook([&](frmPatientIndex &f) {
            // empty: no message, the focus stays, nothing filled
            searchFor(f, QString());
            QVERIFY(focusIn(f.txtHospNum));
            QCOMPARE(f.txtPatientName->text().trimmed(), QString());
            // unknown, after a patient was found: said, and her name and procedures are gone
            searchFor(f, QStringLiteral("H1"));
            QVERIFY(!f.txtPatientName->text().trimmed().isEmpty());
            QVERIFY(f.grdAdmissionList->isEnabled());
            // An unknown name and an unknown number behave alike. The typed text stays, the
            // previous patient's fields are cleared, and the grid is emptied and disabled.
            for (const QString &typed : {QStringLiteral("NOBODY"), QStringLiteral("NOBODY, AT ALL")}) {
                script.ok(QStringLiteral("No records found."));
                searchFor(f, typed);
                QVERIFY(focusIn(f.txtHospNum));
                QCOMPARE(f.txtHospNum->text(), typed);
                QCOMPARE(f.txtPatientName->text().trimmed(), QString());
                QCOMPARE(f.txtBirthDate->text(), QString());
                QVERIFY(!f.grdAdmissionList->isEnabled());
                QCOMPARE(listed(f), QStringList{"|"});
            }
            // no operating procedure: the message and an empty, disabled grid
            script.ok(kNoProcedures);
            searchFor(f, QStringLiteral("H2"));
            QCOMPARE(f.txtPatientName->text(), QStringLiteral("REYES, ANA"));
            QVERIFY(!f.grdAdmissionList->isEnabled());
            QCOMPARE(listed(f), QStringList{"|"});
            // a failing read: the error notice, the focus back in the box
            fixtures::breakTable(t.conn(), QStringLiteral("STATION.tbNurseCommunicationFile"));
            script.ok(kErrorNotice);
            searchFor(f, QStringLiteral("H1"));
            QVERIFY(focusIn(f.txtHospNum));
        });
        script.verifyDone();
    }

    void refreshAndTheSearchButton()
    {
        LogBookDatabase t;
        MessageScript script;
        inLogBook([&](frmPatientIndex &f) {
            f.txtHospNum->setText(QStringLiteral("H1"));
            // The search button searches on the box's text without Return being pressed.
            QTest::mouseClick(f.Command1, Qt::LeftButton);
            QCOMPARE(f.txtPatientName->text(), QStringLiteral("DELA CRUZ, BABY BOY, SANTOS"));
            QVERIFY(focusIn(f.grdAdmissionList));
            // The blood type is changed behind the form, so only a reload by cmdRefresh can show
            // AB-.
            t.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET BloodType = 'AB-' WHERE HospNum = 'H1'"));
            QTest::mouseClick(f.cmdRefresh, Qt::LeftButton);
            QCOMPARE(f.txtBloodType->text(), QStringLiteral("AB-"));
            // leaving the box searches too
            f.txtHospNum->setFocus();
            f.txtHospNum->setText(QStringLiteral("REYES, ANA"));
            script.ok(kNoProcedures);
            // Tab leaves the box, and the name is replaced by the found hospital number.
            QTest::keyClick(f.txtHospNum, Qt::Key_Tab);
            QCOMPARE(f.txtHospNum->text(), QStringLiteral("H2"));
        });
        script.verifyDone();
    }

    void closingRestoresTheWardAdmission_data()
    {
        QTest::addColumn<QString>("wardHospNum");
        QTest::addColumn<QString>("wardIdNum");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<QString>("admission");  // the component's admission afterwards
        QTest::addColumn<QString>("outPatient"); // and out-patient visit
        QTest::addColumn<bool>("notFound");
        // With an out-patient visit as the ward ID, the admission stays at 126002. An unknown ID
        // and an empty ward patient also leave it at 126002, and only the unknown ID reports No
        // records found.
        QTest::newRow("in-patient, Esc") << "H1" << "126001" << "esc" << "126001" << "" << false;
        QTest::newRow("out-patient, Close") << "H1" << "126201B" << "close" << "126002" << "126201B" << false;
        QTest::newRow("admission gone") << "H1" << "999999" << "close" << "126002" << "" << true;
        QTest::newRow("no ward patient") << "" << "126001" << "esc" << "126002" << "" << false;
    }
    void closingRestoresTheWardAdmission()
    {
        QFETCH(QString, wardHospNum);
        QFETCH(QString, wardIdNum);
        QFETCH(QString, closeBy);
        QFETCH(bool, notFound);
        LogBookDatabase t;
        // Loads 126002 first, so the rows whose ward admission is not restored can expect it to
        // remain.
        QVERIFY(gPatientSearch->ValidateAdmission(QStringLiteral("126002"))); // what the component held before
        gCurrentHospNum = wardHospNum;
        gCurrentIdNum = wardIdNum;
        MessageScript script;
        if (notFound)
            script.ok(QStringLiteral("No records found."));
        inLogBook([&](frmPatientIndex &f) {
            searchFor(f, QStringLiteral("H1"));
            // After a search the focus is in the grid, so Esc goes to its view.
            if (closeBy == u"esc")
                QTest::keyClick(f.grdAdmissionList->view(), Qt::Key_Escape);
            else
                QTest::mouseClick(f.cmdClose, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        script.verifyDone();
        QTEST(gPatientSearch->Admission.IDNumber, "admission");
        QTEST(gPatientSearch->PatientClass.clsOutPatient->IDNumber, "outPatient");
    }
};

NURSERY_TEST(PatientIndexTest)
#include "PatientIndexTest.moc"
