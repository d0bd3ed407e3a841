#include "billing/EditorFixture.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportCommand.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using billingtest::EditorWard;
using testsupport::MessageScript;

namespace {

// Baby A, 126001 (room NICU-01, class A, on the account of ACME HEALTH) and baby B, FLORES
// 126004 (room NICU-04, class B, her own account), both open for late charges. The report
// engine records the slip instead of showing it.
class PickWard : public EditorWard {
public:
    PickWard()
    {
        db::Connection &c = conn();
        fixtures::addCompany(c, QStringLiteral("C100"), QStringLiteral("ACME HEALTH"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C100' WHERE IDNum = '126001'"));
        fixtures::addPatient(c, {QStringLiteral("H4"), QStringLiteral("FLORES"), QStringLiteral("BABY GIRL")});
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126004"), .hospNum = QStringLiteral("H4"), .room = QStringLiteral("NICU-04"),
                                   .roomClass = QStringLiteral("B")});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 1"));
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = 75 WHERE ItemID = '123'"));
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|13|22' WHERE EmployeeID = 'N001'"));
        m_patients.InitConnection(c, QStringLiteral("LOCAL"));
        gPatientSearch = &m_patients;
        reportOutput().open = [this](const QString &, const QVariantList &v) { slip = v; };
        reportOutput().show = [](bool, const QString &, bool) {};
    }
    ~PickWard()
    {
        frmRecievable::unload();
        gPatientSearch = nullptr;
        resetReportOutput();
    }
    QVariantList slip;

private:
    components::clsPatientSearch m_patients;
    billingtest::LoggedIn m_loggedIn{QStringLiteral("N001")};
};

// "Search Patient": the admission number searched in the search window, then `act` there.
// A window left open by `act` is closed as "&Close" would.
void search(frmRecievable &f, const QString &idNum, const std::function<void(frmSearchRecievable &)> &act)
{
    testsupport::ModalScript modals;
    modals.expect("frmSearchRecievable", [&](QDialog &d) {
        auto &s = static_cast<frmSearchRecievable &>(d);
        s.txtSearch[2]->clear();
        QTest::keyClicks(s.txtSearch[2], idNum);
        QTest::keyClick(s.txtSearch[2], Qt::Key_Return);
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 2), idNum);
        act(s);
    });
    f.Command1[3]->click();
    modals.verifyDone();
}

// Everything the window keeps of its patient: header, patient values, slip values, the
// posted list's admission, "&Save".
QStringList kept(const frmRecievable &f)
{
    QStringList v;
    for (const QLineEdit *box : {f.txtPatient, f.txtSex, f.txtStatus, f.txtDob, f.txtDiagnosis, f.txtAge, f.txtPno, f.txtId, f.txtRoom,
                                 f.txtDateAdmitted, f.txtDateDischarged, f.txtDoctor2, f.txtDoctor3, f.txtDoctor1, f.txtBloodType,
                                 f.txtAdiet})
        v << box->text();
    const ReceivablePatient &p = f.patient();
    v << p.name << p.address << p.accountNumber << p.roomId << p.roomClass << p.patientType
      << gReceivableHospNum << gReceivableIdNum << gReceivableMembership << gReceivableCompany << gReceivableAdmType
      << f.listedAdmission().first << f.listedAdmission().second << (f.Command1[0]->isEnabled() ? "save on" : "save off");
    return v;
}

// A line of one typed by the nurse: department, item, quantity 1.
void typeLine(frmRecievable &f, int row, const QString &dept, const QString &item)
{
    for (const auto &[col, text] : {std::pair{1, dept}, std::pair{2, item}, std::pair{4, QStringLiteral("1")}})
        billingtest::typeInCell(f, row, col, text);
}

qint64 count(db::Connection &c, const QString &where, const QVariantList &params)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNurseLogBook WHERE ") + where, params)["N"].value().toLongLong();
}

} // namespace

class ReceivablePickTest : public QObject {
    Q_OBJECT
private slots:
    // A good pick of baby A, then every way a pick of baby B is refused: the window keeps A
    // whole, and the save and the revoke after them price, print and credit A as the good
    // pick left her.
    void aRefusedPickChangesNothing()
    {
        PickWard w;
        db::Connection &c = w.conn();
        frmRecievable &f = frmRecievable::instance();
        QVERIFY(f.Form_Load());
        f.show();
        search(f, QStringLiteral("126001"), [](frmSearchRecievable &s) { s.Pick(); });
        const QStringList good = kept(f);
        QCOMPARE(f.txtId->text(), QStringLiteral("126001"));
        QCOMPARE(f.patient().roomClass, QStringLiteral("A"));
        QCOMPARE(f.patient().patientType, QStringLiteral("I"));
        QCOMPARE(gReceivableCompany, QStringLiteral("ACME HEALTH"));
        QVERIFY(f.Command1[0]->isEnabled());

        struct Refusal {
            const char *name;
            std::function<void(frmSearchRecievable &)> act;
        };
        const Refusal refusals[] = {
            {"already invoiced",
             [&](frmSearchRecievable &s) {
                 c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = CURRENT_TIMESTAMP WHERE IDNum = '126004'"));
                 MessageScript ms;
                 ms.ok(QStringLiteral("already been invoiced"));
                 s.Pick();
                 ms.verifyDone();
                 QVERIFY(ms.last().text.contains(QStringLiteral("FLORES (126004)")));
                 c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = NULL WHERE IDNum = '126004'"));
             }},
            {"a failing read",
             [&](frmSearchRecievable &s) {
                 testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("ALTER TABLE BUILD_FILE.tbCoRoomClass RENAME TO tbCoRoomClassGone"));
                 MessageScript ms;
                 ms.ok(QStringLiteral("Please notify your IT department."));
                 s.Pick();
                 ms.verifyDone();
                 testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("ALTER TABLE BUILD_FILE.tbCoRoomClassGone RENAME TO tbCoRoomClass"));
             }},
            {"closed", [](frmSearchRecievable &s) { s.Command2->click(); }},
            {"escape", [](frmSearchRecievable &s) { QTest::keyClick(s.MSHFlexList, Qt::Key_Escape); }},
        };
        for (const Refusal &r : refusals) {
            search(f, QStringLiteral("126004"), r.act);
            QVERIFY2(kept(f) == good, r.name);
        }

        // priced for A: the in-patient price of the stock item, class A's rate of the service
        typeLine(f, 1, QStringLiteral("PH"), QStringLiteral("123"));
        typeLine(f, 2, QStringLiteral("NU"), QStringLiteral("NU01"));
        const ui::ColumnTable &cols = frmRecievable::columns();
        QCOMPARE(cols.text(*f.mshflexEntry, 1, "Amount"), QStringLiteral("60"));
        QCOMPARE(cols.text(*f.mshflexEntry, 2, "Amount"), QStringLiteral("350"));
        {
            MessageScript ms;
            ms.yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
            testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
            f.Command1[0]->click();
            ms.verifyDone();
        }
        QCOMPARE(w.slip.size(), 16);
        QCOMPARE(w.slip[1].toString(), good[0]);                  // the patient
        QCOMPARE(w.slip[2].toString(), QStringLiteral("H1"));
        QCOMPARE(w.slip[5].toString(), QStringLiteral("ACME HEALTH")); // the company line
        QCOMPARE(w.slip[6].toString(), QStringLiteral("NICU-01"));
        QCOMPARE(w.slip[7].toString(), QStringLiteral("126001"));
        QCOMPARE(count(c, QStringLiteral("IDNum = '126001' AND ItemID = 'NU01' AND Amount = 350 AND PatientType = 'I'"), {}), 1);
        QCOMPARE(count(c, QStringLiteral("IDNum = '126004'"), {}), 0);

        // the revoke credits A's service as an in-patient's, in her room
        QTableView *view = f.MSHFlexList->view();
        int serviceRow = -1;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            for (int col = 0; col < view->model()->columnCount(); ++col)
                if (view->model()->index(r, col).data().toString().trimmed() == QLatin1String("NU01"))
                    serviceRow = r;
        QVERIFY(serviceRow >= 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(serviceRow, 2)).center());
        {
            MessageScript ms;
            ms.yes(QStringLiteral("Are you sure you want to revoke this line of charge slip"));
            ms.ok(QStringLiteral("(NU01) of charge slip C1234"));
            testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
            f.cmdOption[1]->click();
            ms.verifyDone();
        }
        QCOMPARE(count(c, QStringLiteral("IDNum = '126001' AND ItemID = 'NU01' AND Amount < 0 AND PatientType = 'I' AND RoomID = 'NICU-01'"), {}),
                 1);
        // the line revoked stays picked, its commands with it
        QVERIFY(f.cmdOption[0]->isEnabled() && f.cmdOption[1]->isEnabled());
    }
};

NURSERY_TEST(ReceivablePickTest)
#include "ReceivablePickTest.moc"
