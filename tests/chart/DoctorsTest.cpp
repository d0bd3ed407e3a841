/*
 * Exercises the patient-doctors dialog: it loads seventeen doctor slots, looks up codes, signs in
 * through the validation dialog, saves, logs, and refuses the saves that must not happen.
 * DoctorsDatabase seeds admission 126001 with doctors spread over the slots, and it reads the
 * stored row and the station logs back. ProcedureSwap replaces or removes a server procedure for
 * one scope and restores it on destruction. Each test scripts its answers first with MessageScript
 * and whenValidationShows. Then openDoctors runs the test's body once the modal dialog shows and
 * reports whether the dialog closed accepted.
 */
#include "chart/doctors/frmDoctors.h"
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

// The box that ends every successful save; each test that expects a save scripts an OK for it.
const QString kSaved = QStringLiteral("Successfully updated patient's doctors.");

// Puts a stand-in in place of a server procedure (or takes it away) for the test's
// lifetime, then restores the real one.
class ProcedureSwap {
public:
    // Keeps the registered procedure's info before replacing it. find's result is dereferenced
    // without a check, so the name must already be registered.
    ProcedureSwap(const QString &name, std::pair<int, db::AdmissionProcedure> standIn) : m_name(name)
    {
        m_saved = *db::Procedures::find(name);
        db::Procedures::add(name, standIn.first, standIn.second);
    }
    // A nullopt removes the procedure, so the dialog works without it until the swap is destroyed.
    ProcedureSwap(const QString &name, std::optional<std::pair<int, db::Procedure>> standIn) : m_name(name)
    {
        m_saved = *db::Procedures::find(name);
        if (standIn)
            db::Procedures::add(name, standIn->first, standIn->second);
        else
            db::Procedures::remove(name);
    }
    // Re-registers the saved procedure under its saved name, through the admission overload when
    // it had one and through the plain body otherwise.
    ~ProcedureSwap()
    {
        if (m_saved.forAdmission)
            db::Procedures::add(m_saved.name, m_saved.parameterCount, m_saved.forAdmission);
        else
            db::Procedures::add(m_saved.name, m_saved.parameterCount, m_saved.body);
    }

private:
    QString m_name;
    db::ProcedureInfo m_saved;
};

// Admission 126001 with doctors in slots the nurse does not see at first glance.
class DoctorsDatabase : public testsupport::PatientComponentDatabase {
public:
    // Seven doctors, each added with X as the last argument; the X shows up after the first name
    // in looked-up names.
    DoctorsDatabase()
    {
        db::Connection &c = conn();
        const char *const doctors[][3] = {{"D001", "MACARAEG", "LORNA"}, {"D002", "MANALO", "JOSE"}, {"D003", "BELTRAN", "RICARDO"},
                                          {"D004", "FERNANDEZ", "ANTONIO"}, {"D005", "LAUREL", "MARISSA"},
                                          {"D006", "PANGANIBAN", "ROBERTO"}, {"D007", "ESPINOSA", "CLARISSA"}};
        for (const auto &d : doctors)
            fixtures::addDoctor(c, QLatin1String(d[0]), QLatin1String(d[1]), QLatin1String(d[2]), QStringLiteral("X"));
        fixtures::AdmissionRow a;
        a.doctor = QStringLiteral("D001");
        fixtures::addAdmission(c, a);
        // The admission put D001 in Dr.1. This update fills Dr.2, Dr.3, Dr.5, Dr.6 and Dr.12 plus
        // the admitting and referring slots, so Dr.4 and the other slots stay blank for tests to
        // fill.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr2 = 'D002', AttendingDr3 = 'D003', AttendingDr5 = 'D005', "
                                 "AttendingDr6 = 'D006', AttendingDr12 = 'D007', AdmittingDr = 'D001', ReferringDr = 'D006' "
                                 "WHERE IDNum = '126001'"));
        // N002 with access code nicu is the nurse whenValidationShows signs in as, and NIC is the
        // station that appears in log rows.
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nicu"));
        gStationCode = QStringLiteral("NIC");
        gStationName = QStringLiteral("NEONATAL ICU");
        // The global search points at this member, so the destructor clears the global before the
        // member goes away.
        m_search.InitConnection(c, QString());
        gCodeSearch = &m_search;
    }
    ~DoctorsDatabase() { gCodeSearch = nullptr; }

    // Parameters are reloaded right after the insert so the setting takes effect; it must be
    // called before the dialog opens.
    void setHas3rd4th(bool on)
    {
        insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "NurseHas3rd4thDxFields"}, {"value", on ? "1" : "0"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
    }
    // Returns the admission's values as text, in the order the columns are given, so an unset slot
    // reads as an empty string.
    QStringList stored(const QStringList &columns)
    {
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT * FROM PATIENT_DATA.tbPatient WHERE IDNum = '126001'"));
        QStringList out;
        for (const QString &col : columns)
            out << rs[col].text();
        return out;
    }
    // One entry per station log row, in the form Remarks|UserID|StationID.
    QStringList logs()
    {
        QStringList out;
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT Remarks, UserID, StationID FROM STATION.tbStationLogs"));
        for (const auto &row : rs.rows())
            out << row.value(0).toString() + u'|' + row.value(1).toString() + u'|' + row.value(2).toString();
        return out;
    }

private:
    components::clsCodeSearch m_search;
};

// The seventeen slot columns in the long form's row order: Dr.1 to Dr.5, admitting, referring,
// then Dr.6 to Dr.15. With the 3rd/4th fields on, txtDoctor[i] holds kAllSlots[i].
const QStringList kAllSlots = {"AttendingDr1", "AttendingDr2", "AttendingDr3", "AttendingDr4", "AttendingDr5", "AdmittingDr",
                               "ReferringDr", "AttendingDr6", "AttendingDr7", "AttendingDr8", "AttendingDr9", "AttendingDr10",
                               "AttendingDr11", "AttendingDr12", "AttendingDr13", "AttendingDr14", "AttendingDr15"};

// Schedules the validation dialog's answer: N002 signs in, or Esc.
void whenValidationShows(bool signIn)
{
    auto &v = frmTransaction_UserValidation::instance();
    whenShown(v, [&v, signIn] {
        if (!signIn) {
            QTest::keyClick(v.txtUserID, Qt::Key_Escape);
            return;
        }
        // The ID and then the access code are each confirmed with Return; they match the nurse
        // that DoctorsDatabase adds.
        v.txtUserID->setText(QStringLiteral("N002"));
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(QStringLiteral("nicu"));
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

// The codes in every row box, top to bottom, for comparing against an expected row layout.
QStringList rowCodes(const frmDoctors &d)
{
    QStringList out;
    for (QLineEdit *b : d.txtDoctor)
        out << b->text();
    return out;
}

// Opens the dialog for 126001 and runs `act` in it.
bool openDoctors(std::function<void(frmDoctors &)> act)
{
    frmDoctors &d = frmDoctors::instance();
    d.setIdNum(QStringLiteral("126001"));
    d.setPName(QStringLiteral("DELA CRUZ, BABY BOY"));
    whenShown(d, [&d, act] { act(d); });
    // act is copied into the callback and runs inside exec's event loop; exec returns once the
    // dialog closes, and only Accepted counts as saved.
    return d.exec() == QDialog::Accepted;
}

} // namespace

class DoctorsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // In the long form, a button look-up with one match fills both code and name, and a typed
    // lowercase code stays as typed until Return resolves the name.
    void loadsLooksUpAndSavesInTheLongForm()
    {
        DoctorsDatabase t;
        t.setHas3rd4th(true);
        MessageScript script;
        script.ok(kSaved);
        const bool saved = openDoctors([&](frmDoctors &d) {
            QCOMPARE(d.lblPatient->text(), QStringLiteral(" Patient : DELA CRUZ, BABY BOY"));
            // Row 5 shows admitting D001, rows 6 and 7 both show D006 (referring and Dr.6), and
            // row 13 is Dr.12.
            QCOMPARE(rowCodes(d), QStringList({"D001", "D002", "D003", "", "D005", "D001", "D006", "D006", "", "", "", "", "",
                                               "D007", "", "", ""}));
            QCOMPARE(d.lblDoctorName[13]->text(), QStringLiteral("ESPINOSA, CLARISSA X"));
            QVERIFY(d.txtDoctor[0]->isReadOnly());
            QVERIFY(!d.lblDateEncoded[0]->isVisible());
            // look-up by button (one match: no window), then typing clears the name
            d.txtDoctor[3]->setText(QStringLiteral("FERN"));
            d.cmdDoc[3]->click();
            QCOMPARE(d.txtDoctor[3]->text(), QStringLiteral("D004"));
            QCOMPARE(d.lblDoctorName[3]->text(), QStringLiteral("FERNANDEZ, ANTONIO X"));
            d.txtDoctor[16]->setFocus();
            QTest::keyClicks(d.txtDoctor[16], QStringLiteral("d002"));
            QCOMPARE(d.txtDoctor[16]->text(), QStringLiteral("d002"));
            QTest::keyClick(d.txtDoctor[16], Qt::Key_Return);
            QCOMPARE(d.lblDoctorName[16]->text(), QStringLiteral("MANALO, JOSE X"));
            whenValidationShows(true);
            d.cmdOption[0]->click();
        });
        script.verifyDone();
        QVERIFY(saved);
        QCOMPARE(t.stored(kAllSlots), QStringList({"D001", "D002", "D003", "D004", "D005", "D001", "D006", "D006", "", "", "", "", "",
                                                   "D007", "", "", "D002"}));
        // The remark is the seventeen saved codes joined by commas plus - DOCTORS, written under
        // the signed-in nurse and the station.
        QCOMPARE(t.logs(), QStringList({"D001,D002,D003,D004,D005,D001,D006,D006,,,,,,D007,,,D002 - DOCTORS|N002|NIC"}));
    }

    // A doctor another station put in a slot while the dialog showed the old one is not
    // overwritten: the refusal names the baby and the slot as it is now, nothing is stored.
    void aSlotChangedElsewhereIsRefused()
    {
        DoctorsDatabase t;
        t.setHas3rd4th(true);
        MessageScript script;
        script.ok(QStringLiteral("The doctors list of DELA CRUZ, BABY BOY (126001) was changed at another station since it was shown: "
                                 "it now holds Attending Dr.1 \"D001\", Attending Dr.2 \"D002\", Attending Dr.3 \"D007\", "));
        const bool saved = openDoctors([&](frmDoctors &d) {
            // Changes Dr.3 after the dialog has loaded, so the save meets a stored value the
            // dialog never showed.
            t.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr3 = 'D007' WHERE IDNum = '126001'"));
            d.txtDoctor[3]->setText(QStringLiteral("D004"));
            whenValidationShows(true);
            d.cmdOption[0]->click();
            // The refused dialog stays open and keeps the nurse's entry; reject then closes it, so
            // exec reports that it was not accepted.
            QVERIFY(d.isVisible());
            QCOMPARE(d.txtDoctor[3]->text(), QStringLiteral("D004"));
            d.reject();
        });
        script.verifyDone();
        QVERIFY(!saved);
        QCOMPARE(t.stored({QStringLiteral("AttendingDr3"), QStringLiteral("AttendingDr4")}), QStringList({"D007", ""}));
        QVERIFY(t.logs().isEmpty());
    }

    void shortFormKeepsWhatItCannotSend()
    {
        DoctorsDatabase t;
        t.setHas3rd4th(true);
        QList<QVariantList> calls;
        // An 11-parameter update that only records its arguments: the ID plus ten slots, Dr.1 to
        // Dr.5, admitting, referring and Dr.6 to Dr.8.
        ProcedureSwap update(QStringLiteral("STATION.sp_Nurse_Update_Patient_Doctors"),
                             std::pair{11, db::AdmissionProcedure([&calls](db::Connection &, const db::AdmissionLock &, const QVariantList &a) {
                                           calls << a;
                                           return db::Recordset();
                                       })});
        MessageScript script;
        script.ok(QStringLiteral("Attending Dr.10: D004")); // a change the short form cannot carry
        script.ok(kSaved);
        const bool saved = openDoctors([&](frmDoctors &d) {
            // Row 11 is Dr.10, which lies outside the ten slots the procedure takes, so this save
            // is refused with that slot and its code.
            d.txtDoctor[11]->setText(QStringLiteral("D004"));
            d.cmdOption[0]->click(); // refused before anyone signs in
            QVERIFY(d.isVisible());
            d.txtDoctor[11]->clear();
            d.txtDoctor[2]->setText(QStringLiteral("D004"));
            whenValidationShows(true);
            d.cmdOption[0]->click();
        });
        script.verifyDone();
        QVERIFY(saved);
        // Exactly one call, since the refused first click reached no procedure; Dr.12's D007 is
        // not among the arguments.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0], (QVariantList{"126001", "D001", "D002", "D004", "", "D005", "D001", "D006", "D006", "", ""}));
        // the stored Dr.11 was loaded, kept and logged as it stands
        QCOMPARE(t.logs(), QStringList({"D001,D002,D004,,D005,D001,D006,D006,,,,,,D007,,, - DOCTORS|N002|NIC"}));
    }

    // Without the load procedure every stored doctor is still read first, so a save keeps them.
    void fallbackLoadThenSaveKeepsEveryDoctor_data()
    {
        QTest::addColumn<bool>("has3rd4th");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("3rd and 4th fields")
            << true << QStringList{"D001", "D002", "D003", "", "D005", "D001", "D006", "D006", "", "", "", "", "", "D007", "", "", ""};
        // Dr.5 to Dr.7 stand in rows 2 to 4, Dr.8 onwards in rows 7 on; Dr.3 is kept unseen
        QTest::newRow("no 3rd and 4th fields")
            << false << QStringList{"D001", "D002", "D005", "D006", "", "D001", "D006", "", "", "", "", "D007", "", "", "", "", ""};
    }
    void fallbackLoadThenSaveKeepsEveryDoctor()
    {
        QFETCH(bool, has3rd4th);
        QFETCH(QStringList, rows);
        DoctorsDatabase t;
        t.setHas3rd4th(has3rd4th);
        // With the load procedure removed, the dialog has to read the stored slots itself.
        ProcedureSwap gone(QStringLiteral("STATION.Nurse_LoadPxDoctors"), std::nullopt);
        const QStringList before = t.stored(kAllSlots);
        MessageScript script;
        script.ok(kSaved);
        QVERIFY(openDoctors([&](frmDoctors &d) {
            QCOMPARE(rowCodes(d), rows);
            // Row 16 is enabled only when the 3rd/4th fields are on.
            QCOMPARE(d.txtDoctor[16]->isEnabled(), has3rd4th);
            whenValidationShows(true);
            d.cmdOption[0]->click();
        }));
        script.verifyDone();
        // Saving unchanged entries leaves every slot as it was read, including slots the short
        // layout does not show.
        QCOMPARE(t.stored(kAllSlots), before);
    }

    void pardHidesTheReferringRowYetSavesIt()
    {
        DoctorsDatabase t;
        // PARD hides the referring row, row 6, yet the code loaded into it is still saved.
        gClientName = QStringLiteral("PARD");
        MessageScript script;
        script.ok(kSaved);
        QVERIFY(openDoctors([&](frmDoctors &d) {
            QVERIFY(!d.txtDoctor[6]->isVisible() && !d.lblDoctors[6]->isVisible());
            QCOMPARE(d.txtDoctor[6]->text(), QStringLiteral("D006"));
            QCOMPARE(d.lblDoctors[0]->text(), QStringLiteral("Attending Dr."));
            QCOMPARE(d.lblDoctors[7]->text(), QStringLiteral("Referral 5"));
            QCOMPARE(d.lblDateEncoded[0]->text(), QStringLiteral("DATE REFERRED"));
            QVERIFY(d.lblDateEncoded[1]->text().isEmpty()); // no log row yet
            whenValidationShows(true);
            d.cmdOption[0]->click();
        }));
        script.verifyDone();
        QCOMPARE(t.stored({"ReferringDr"}), QStringList{"D006"});

        // For DRUMEL, encoding dates come from TBUPDATEDRLOGS: DR2 fills row 1 and DR17 fills row
        // 6, in MM/dd/yyyy form, and a slot without a date stays empty.
        gClientName = QStringLiteral("DRUMEL");
        insertRow(t.conn(), "STATION.TBUPDATEDRLOGS", {{"IDNUM", "126001"}, {"DR2", QDateTime(QDate(2026, 12, 3), QTime(9, 0))},
                                                       {"DR17", QDateTime(QDate(2026, 11, 30), QTime(23, 0))}});
        openDoctors([&](frmDoctors &d) {
            QCOMPARE(d.lblDoctors[12]->text(), QStringLiteral("Referring Dr1"));
            QCOMPARE(d.lblDoctors[7]->text(), QStringLiteral("Attending Dr.6"));
            QCOMPARE(d.lblDateEncoded[1]->text(), QStringLiteral("12/03/2026"));
            QCOMPARE(d.lblDateEncoded[6]->text(), QStringLiteral("11/30/2026"));
            QCOMPARE(d.lblDateEncoded[2]->text(), QString());
            // Closes without saving; no box is scripted for this second opening.
            d.cmdOption[1]->click();
        });
    }

    // Each save that must not happen leaves the database and the nurse's entries as they were.
    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<bool>("logFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("validation cancelled") << "D004" << false << false << "";
        QTest::newRow("unknown typed code") << "ZZZ" << true << false << "Doctor code does not exist.";
        QTest::newRow("failing log call") << "D004" << true << true << "Please notify your IT department.";
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(QString, code);
        QFETCH(bool, signIn);
        QFETCH(bool, logFails);
        QFETCH(QString, message);
        DoctorsDatabase t;
        t.setHas3rd4th(true);
        // Optional, so the failing log procedure is swapped in only for that row and is restored
        // when the function returns.
        std::optional<ProcedureSwap> failingLog;
        if (logFails)
            failingLog.emplace(QStringLiteral("STATION.sp_Save_Station_Logs"),
                               std::pair{4, db::Procedure([](db::Connection &, const QVariantList &) -> db::Recordset {
                                             throw db::DbError(db::DbError::Statement, QStringLiteral("log refused"));
                                         })});
        const QStringList before = t.stored(kAllSlots);
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        const bool saved = openDoctors([&](frmDoctors &d) {
            d.txtDoctor[3]->setText(code);
            if (code != u"ZZZ")
                whenValidationShows(signIn);
            d.cmdOption[0]->click();
            // In every row the dialog stays open with the typed code still in row 3.
            QVERIFY(d.isVisible());
            QCOMPARE(d.txtDoctor[3]->text(), code);
        });
        script.verifyDone();
        QVERIFY(!saved);
        QCOMPARE(t.stored(kAllSlots), before);
        QVERIFY(t.logs().isEmpty());
    }
};

NURSERY_TEST(DoctorsTest)
#include "DoctorsTest.moc"
