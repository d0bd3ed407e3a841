/*
 * Tests the Revoke button of frmHBPSCaseRate on an order already sent. Each case seeds the order's
 * rows with addOrderRows and scripts the dialogs in the order the form raises them: the
 * confirmation, the sign-in, then the closing box. It runs the form, then reads back through
 * state() which tables lost their rows and the notice status that was left. The first table covers
 * the settings that decide which rows a revoke deletes. The second covers failures, refused
 * sign-ins and an order that billing processes while the form is open.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QPushButton>

using testsupport::CaseRateWard;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

// Every revoke here answers Yes to this confirmation before the sign-in is asked.
const QString kSure = QStringLiteral("Are you sure you want to REVOKE the Discharge Order?");
const QString kIdNum = QStringLiteral("126014"); // sent: Revoke is on

// The sent order's fees, and a diagnosis and ICD / RVS row beside the demo's two.
void addOrderRows(db::Connection &c)
{
    // Adds one fee, one diagnosis and one ICD/RVS row. With the demo's two diagnosis and code
    // rows, state() starts at 1/3/3.
    server::insertRow(c, "STATION.TBNURSEPROFFEES",
                      {{"IDNUM", "126014"}, {"DOCTORID", "D001"}, {"DOCTORNAME", "SANTOS, JOSE"}, {"PF", 2000}, {"ORDERNUMBER", 1}, {"CASETYPE", "1"}});
    server::insertRow(c, "PATIENT_DATA.TBPATIENTDIAGNOSIS",
                      {{"IDNUM", "126014"}, {"DIAGNOSISID", "P22.1"}, {"ORDERNUMBER", 1}, {"PRIMARYDIAGNOSIS", "Y"}});
    server::insertRow(c, "STATION.tbPxICDRVS", {{"IDNUM", "126014"}, {"CASETYPE", "1"}, {"ICD", "P22.1"}, {"RVS", ""}});
}

// Opens the form and presses Revoke in it, with `next` scripting what follows.
void revoke(ModalScript &modals, const std::function<void()> &beforeClick = {})
{
    // beforeClick runs inside the open dialog, so it can change the ward after the form has loaded
    // but before Revoke is pressed.
    modals.expect("frmHBPSCaseRate", [beforeClick](QDialog &d) {
        if (beforeClick)
            beforeClick();
        static_cast<frmHBPSCaseRate &>(d).cmdRevoke->click();
    });
}

} // namespace

class CaseRateRevokeTest : public QObject {
    Q_OBJECT

    // fees / diagnoses / ICD-RVS rows / notice status
    static QString state(CaseRateWard &ward)
    {
        // Joins the three row counts for kIdNum and the trimmed notice status. For example, one
        // fee, three diagnoses, three code rows and status F give 1/3/3/F.
        return QStringLiteral("%1/%2/%3/%4")
            .arg(ward.count(QStringLiteral("STATION.TBNURSEPROFFEES"), kIdNum))
            .arg(ward.count(QStringLiteral("PATIENT_DATA.TBPATIENTDIAGNOSIS"), kIdNum))
            .arg(ward.count(QStringLiteral("STATION.tbPxICDRVS"), kIdNum))
            .arg(ward.field(QStringLiteral("RecordStatus"), kIdNum).trimmed());
    }

private slots:
    void deletesBySettings_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("caseRate");
        QTest::addColumn<int>("icd");
        QTest::addColumn<QString>("after");
        // The after column shows which tables the revoke emptied. WEP alone clears only the fees,
        // DOrderCaseRate with the ICD grid clears all three, the ICD grid alone clears diagnoses
        // and code rows, and neither setting clears nothing; the status becomes R in every row.
        QTest::newRow("WEP, no ICD grid") << "WEP" << 0 << 0 << "0/3/3/R";
        QTest::newRow("case rates with the ICD grid") << "" << 1 << 1 << "0/0/0/R";
        QTest::newRow("ICD grid only") << "" << 0 << 1 << "1/0/0/R";
        QTest::newRow("neither") << "" << 0 << 0 << "1/3/3/R";
    }
    void deletesBySettings()
    {
        QFETCH(QString, client);
        QFETCH(int, caseRate);
        QFETCH(int, icd);
        QFETCH(QString, after);
        CaseRateWard ward(kIdNum);
        ward.set(QStringLiteral("ClientName"), client);
        ward.set(QStringLiteral("DOrderCaseRate"), caseRate);
        ward.set(QStringLiteral("UseICDNurseDischarge"), icd);
        addOrderRows(ward.conn());
        ModalScript modals;
        MessageScript boxes;
        // The scripts follow the form's order: confirmation Yes, sign-in with user, password and
        // reason, then the success box.
        revoke(modals);
        boxes.yes(kSure);
        testsupport::validation(modals, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("wrong baby"));
        boxes.ok(QStringLiteral("Discharge order was successfully revoked."));
        frmHBPSCaseRate f;
        // A completed revoke closes the form as Rejected.
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        modals.verifyDone();
        boxes.verifyDone();
        QCOMPARE(state(ward), after);
        // The reason typed at the sign-in is stored on the notice.
        QCOMPARE(ward.field(QStringLiteral("RevokeReason"), kIdNum), QStringLiteral("wrong baby"));
    }

    // A revoke that fails undoes its deletes and keeps the form; a refused sign-in asks again;
    // an order billing processed meanwhile keeps its rows.
    void failureAndRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("after");
        // A failed revoke leaves all rows and status F. A processed order keeps its rows with
        // status P.
        QTest::newRow("revoke fails") << "fails" << "1/3/3/F";
        QTest::newRow("sign-in refused, then given") << "refused" << "0/0/0/R";
        QTest::newRow("sign-in refused, then No") << "refusedNo" << "1/3/3/F";
        QTest::newRow("processed meanwhile") << "processed" << "1/3/3/P";
    }
    void failureAndRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, after);
        CaseRateWard ward(kIdNum);
        // Only the ICD setting is set here, not ClientName or DOrderCaseRate. A completed revoke
        // therefore expects 0/0/0/R, unlike the 1/0/0/R of the first test, where DOrderCaseRate is
        // set to 0.
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        addOrderRows(ward.conn());
        std::unique_ptr<testsupport::ProcedureWatch> failing;
        // The watch lets the real procedure run and then throws. The deletes already done must be
        // rolled back for the rows to read 1/3/3/F.
        if (kind == u"fails")
            failing = std::make_unique<testsupport::ProcedureWatch>(
                QStringLiteral("BILLING.sp_Billing_RevokeHBPS"), [](const db::Procedure &real, db::Connection &c, const QVariantList &a) {
                    real(c, a);
                    throw db::DbError(db::DbError::General, QStringLiteral("billing is closed"));
                    return db::Recordset();
                });
        ModalScript modals;
        MessageScript boxes;
        bool stayedOpen = false;
        modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
            if (kind == u"processed")
                ward.setStatus(kIdNum, QStringLiteral("P"));
            static_cast<frmHBPSCaseRate &>(d).cmdRevoke->click();
            // Read right after the click: the form is still visible only when the revoke did not
            // go through.
            stayedOpen = d.isVisible();
        });
        boxes.yes(kSure);
        if (kind.startsWith(u"refused")) {
            // An empty sign-in is refused, and the invalid-user box then asks whether to try
            // again.
            testsupport::validation(modals, QString());
            if (kind == u"refusedNo") {
                boxes.no(QStringLiteral("You have entered invalid user information!"));
            } else {
                boxes.yes(QStringLiteral("You have entered invalid user information!"));
                testsupport::validation(modals, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("duplicate"));
                boxes.ok(QStringLiteral("Discharge order was successfully revoked."));
            }
        } else {
            testsupport::validation(modals, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("duplicate"));
            boxes.ok(kind == u"fails" ? QStringLiteral("billing is closed")
                                     : QStringLiteral("Sorry, patient's discharge order was already processed by Billing department."));
        }
        frmHBPSCaseRate f;
        f.exec();
        modals.verifyDone();
        boxes.verifyDone();
        // A processed order also closes the form, even though nothing is deleted.
        QCOMPARE(stayedOpen, kind == u"fails" || kind == u"refusedNo");
        QCOMPARE(state(ward), after);
    }
};

NURSERY_TEST(CaseRateRevokeTest)
#include "CaseRateRevokeTest.moc"
