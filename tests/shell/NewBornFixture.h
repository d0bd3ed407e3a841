/*
 * Builds a test database for the newborn screens on top of the patient component database, and
 * adds a helper that scripts the user validation dialog. The constructor adds the rows listed in
 * the class comment, turns newborn entry on in the nursing settings, and sets the global code
 * search and station code. It then loads parameters, so anything read from the settings is current
 * before a form opens. The destructor clears the global code search pointer. set() adds a nurse
 * setup value, requests() reads registrations back as pipe-joined text, and whenValidationShows
 * queues the validation dialog's answer before the action that opens it.
 */
#pragma once
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

// A mother (REYES, ANA SANTOS, admission 126001, company plan, attending D001) among the
// current patients, two doctors, an admission type, three companies and a nurse who signs.
class NewBornDatabase : public testsupport::PatientComponentDatabase {
public:
    NewBornDatabase()
    {
        db::Connection &c = conn();
        fixtures::addDoctor(c, QStringLiteral("D001"), QStringLiteral("MACARAEG"), QStringLiteral("LORNA"));
        fixtures::addDoctor(c, QStringLiteral("D002"), QStringLiteral("MANALO"), QStringLiteral("JOSE"));
        server::insertRow(c, "PATIENT_DATA.tbHowAdmitted", {{"HowAdmittedID", "NB"}, {"Description", "NEWBORN"}});
        fixtures::addCompany(c, QStringLiteral("ACC1"), QStringLiteral("ACME CORP."));
        fixtures::addCompany(c, QStringLiteral("EMP1"), QStringLiteral("HOSPITAL EMPLOYEES"), QStringLiteral("S"));
        fixtures::addPatient(c, {QStringLiteral("H9"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("SANTOS"),
                                 QStringLiteral("F"), QDateTime(QDate(1996, 4, 2), QTime(0, 0))});
        fixtures::AdmissionRow a;
        a.hospNum = QStringLiteral("H9");
        a.room = QStringLiteral("OB-01");
        a.station = QStringLiteral("OB");
        a.doctor = QStringLiteral("D001");
        fixtures::addAdmission(c, a);
        // The admission helper leaves plan and account alone, so the mother's company plan and
        // account ACC1 are written directly onto IDNum 126001, the admission number the class
        // comment gives her.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET HospPlan = 'C', AccountNum = 'ACC1' WHERE IDNum = '126001'"));
        server::insertRow(c, "STATION.tbNursing_settings", {{"isAllowNewBornEntry", 1}, {"isBdayServerDateTime", 0}});
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nicu"));
        // The code search is bound to this fixture's connection and then published globally; the
        // destructor resets the global to null so nothing reaches this member after the fixture is
        // gone.
        m_search.InitConnection(c, QString());
        gCodeSearch = &m_search;
        gStationCode = QStringLiteral("NIC");
        gParameters().LoadParameters(c); // the settings' defaults
    }
    ~NewBornDatabase() { gCodeSearch = nullptr; }

    // Each call inserts another active setup row and reloads every parameter at once, so a form
    // opened afterwards sees the new value.
    void set(const char *key, const char *value)
    {
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", key}, {"value", value}, {"status", "1"}});
        gParameters().LoadParameters(conn());
    }
    // "Last|First|Middle|Mother|Father|Diagnosis|Sex|Weight|Unit|Plan|Account|Room|Condition" of each request.
    QStringList requests()
    {
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT LastName, FirstName, MiddleName, NameOfMother, NameOfFather, ProvisionalDiagnosis, Gender, Weight, "
                           "WeightUnit, HospPlan, AccountNum, RoomID, NewBornCondition, Status FROM STATION.tbNewBornRegistration "
                           "ORDER BY IDNum"));
        QStringList out;
        for (const auto &row : rs.rows()) {
            QStringList cells;
            for (int i = 0; i < int(row.size()); ++i) {
                const QVariant &v = row[size_t(i)];
                cells << (v.isNull() ? QStringLiteral("<null>") : i == 7 ? QString::number(v.toDouble()) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }

private:
    components::clsCodeSearch m_search;
};

// Schedules the validation dialog's answer: N002 signs in (giving `reason` in cancellation
// mode), or Esc.
inline void whenValidationShows(bool signIn, const QString &reason = {})
{
    auto &v = frmTransaction_UserValidation::instance();
    // signIn and reason are captured by value because the lambda runs later, when the dialog
    // appears; v refers to the dialog's single instance.
    testsupport::whenShown(v, [&v, signIn, reason] {
        if (!signIn) {
            QTest::keyClick(v.txtUserID, Qt::Key_Escape);
            return;
        }
        // The user ID is entered and confirmed with Return before the access code and remarks are
        // filled; the last Return, in the access-code box, answers the dialog.
        v.txtUserID->setText(QStringLiteral("N002"));
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(QStringLiteral("nicu"));
        v.txtRemarks->setPlainText(reason);
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

