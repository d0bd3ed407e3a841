/*
 * Drives the chart's medicines-administered window through the user interface and checks what it
 * writes to STATION.tbNurse_AdministeredMedicines. Each test queues the modals it expects (the
 * sign-in, then frmAdministeredMeds) and the message boxes with their answers before making the
 * click that raises them, because they run inside that click; a pending count of 0 afterwards
 * shows every one appeared. The row counters compare before and after, so seeded rows don't
 * matter. returnDrops writes pharmacy returns through a second connection, standing in for another
 * station acting while the window is open.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Dose.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/orders/ReturnSteps.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// The nurse records from the chart's "Medicines Administered" what she gave the baby.
class AdministeredMedsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    // The base test is built with roads::returns::sentAsRequests; the return made through the
    // returns window below is then checked as a request row in INVENTORY.TBPHARMACOMMUNICATION.
    AdministeredMedsRoad() : RoadTest(roads::returns::sentAsRequests) {}

private:

    // Counts every administration for the baby, of any drug, so a test compares against its own
    // before value rather than a fixed number.
    int administrations(const QString &idNum)
    {
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ?"), {idNum})["n"]
            .toInt32();
    }

    // Another station gives back `quantity` of 126001's paracetamol drops (slip S0603) under
    // `memo`: a direct return writes its credit on the stock card and its request row; one sent
    // as a request, the request row alone.
    static void returnDrops(db::Connection &other, const QString &quantity, const QString &memo, bool direct)
    {
        // Only a direct return touches the stock card: the quantity gets a leading minus, so "1"
        // is stored as "-1", marked C with the credit memo and dated a minute back.
        if (direct)
            server::insertRow(other, "INVENTORY.tbInvStockcard",
                              {{"HospNum", "H100001"}, {"IdNum", "126001"}, {"LocationID", "PH01"}, {"ItemID", "10005"}, {"RefNum", "S0603"},
                               {"Quantity", QStringLiteral("-") + quantity}, {"Amount", -120.75}, {"RevenueID", "PH"}, {"UserID", "N002"},
                               {"ReturnMark", "C"}, {"CreditMemoNum", memo}, {"TransDate", QDateTime::currentDateTime().addSecs(-60)}});
        // Written for both kinds of return; it shares the slip S0603 and the memo with the stock
        // card row.
        server::insertRow(other, "INVENTORY.TBPHARMACOMMUNICATION",
                          {{"HospNum", "H100001"}, {"IDNum", "126001"}, {"RevenueID", "PC"}, {"ItemID", "10005"}, {"QtyIssued", 2},
                           {"Quantity", quantity}, {"Amount", 120.75}, {"ChargeSlip", "S0603"}, {"CreditMemo", memo}, {"UserID", "N002"},
                           {"StationID", "NIC"}, {"Remarks", "NOT NEEDED"}, {"TransDate", QDateTime::currentDateTime().addSecs(-60)}});
    }

    // Narrower than administrations: only 126001's paracetamol drops (DrugID 10005), the drug the
    // return test works on.
    int dropsGiven() const
    {
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = '126001' AND DrugID = '10005'"))["n"]
            .toInt32();
    }

private slots:
    void signedInNurseRecordsADose()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        const int before = administrations(QStringLiteral("126001"));
        // Queued in the order they appear: the sign-in comes first and the window only after it
        // succeeds.
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->modals().expect("frmAdministeredMeds", [this](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            QVERIFY(f.isVisible());
            // twins lie side by side: the window and its question name the baby
            QCOMPARE(f.windowTitle(), QStringLiteral("Entry for Administered Medicines - DELA CRUZ, BABY BOY MENDOZA (126001)"));
            ui::FlexGrid &list = *f.MSHFlexList;
            const int row = roads::Road::findRow(list, QStringLiteral("AMPICILLIN 250MG VIAL"));
            QVERIFY(row > 0);
            QVERIFY(roads::Road::findRow(list, QStringLiteral("VITAMIN K 1MG/0.5ML AMPULE")) > 0);
            // Clicking column 2 of the row loads that medicine into the labels read below: 5 holds
            // the name, 6 and 7 its figures.
            roads::Road::clickCell(list, row, 2);
            QCOMPARE(f.lblMed[5]->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
            QCOMPARE(f.lblMed[6]->text(), QStringLiteral("  4"));
            QCOMPARE(f.lblMed[7]->text(), QStringLiteral(" 2"));
            QVERIFY(f.cmdOption[0]->isEnabled());
            f.txtQuantity->setFocus();
            // The apostrophe is dropped by the field, leaving "1/2", which is saved as the dose
            // 0.5.
            QTest::keyClicks(f.txtQuantity, QStringLiteral("1/2'")); // half a vial
            QCOMPARE(f.txtQuantity->text(), QStringLiteral("1/2"));
            f.txtRemarks->setFocus();
            QTest::keyClicks(f.txtRemarks, QStringLiteral("Given IV, baby's left hand."));
            // The question and the confirmation are queued before cmdOption_0 because both come up
            // during that click.
            m_road->boxes().yes(QStringLiteral("Save administered medicine for DELA CRUZ, BABY BOY MENDOZA (126001)?"));
            m_road->boxes().ok(QStringLiteral("Administered medicines successfully recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            // Printing the medication sheet opens a viewer; Escape closes it so the window gets
            // its turn again.
            m_road->modals().expect("frmReportMedicationsheet", [](QDialog &viewer) {
                QVERIFY(viewer.isVisible());
                QTest::keyClick(&viewer, Qt::Key_Escape);
            });
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdPrintMedsSheet")));
            QCOMPARE(m_road->modals().pending(), 0);
            // cmdOption_1 closes the window, letting the outer click return.
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        });
        // The sign-in and the window expected above run inside this click; QTRY then waits until
        // both have been handled.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(administrations(QStringLiteral("126001")), before + 1);
        // The newest row by TransNum is the one just saved.
        const db::Recordset saved = m_road->conn().Query(
            QStringLiteral("SELECT NurseID, Quantity, Remarks FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ? "
                           "ORDER BY TransNum DESC LIMIT 1"),
            {QStringLiteral("126001")});
        QCOMPARE(saved["NurseID"].text(), QStringLiteral("N001"));
        QCOMPARE(db::Dose::fromVariant(saved["Quantity"].value()).toString(), QStringLiteral("0.5"));
        QCOMPARE(saved["Remarks"].text(), QStringLiteral("Given IV, baby's left hand."));
    }

    // The drops are picked (2 posted), then another station returns 1 of the 2 to the pharmacy:
    // the details list the return on a line of its own, 0.5 is taken, 1.5 refused in words
    // naming the baby, the medicine and what is left; and a request of the last 0.5 sent while
    // the nurse types a dose of it is weighed by the save itself.
    void dosesAfterAReturnToThePharmacy()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        const QString drops = QStringLiteral("PARACETAMOL DROPS 100MG/ML");
        const int before = dropsGiven();
        // The other station signs in as N002, and its rows name N002, so the return's IssuedBy
        // column must show that nurse's name.
        std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
        const QString returner = other->Query(QStringLiteral("SELECT LastName || ', ' || FirstName FROM STATION.tbNurseUsers WHERE EmployeeID = 'N002'"))[0]
                                     .text();
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->modals().expect("frmAdministeredMeds", [&](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            ui::FlexGrid &list = *f.MSHFlexList;
            const auto pickDrops = [&] {
                const int row = roads::Road::findRow(list, drops);
                QVERIFY(row > 0);
                roads::Road::clickCell(list, row, 2);
                QCOMPARE(f.lblMed[5]->text(), u' ' + drops);
            };
            const auto typeDose = [&](const QString &quantity) {
                f.txtQuantity->setFocus();
                f.txtQuantity->selectAll();
                QTest::keyClicks(f.txtQuantity, quantity);
            };
            pickDrops();
            // Before any return, label 6 reads the 2 issued.
            QCOMPARE(f.lblMed[6]->text(), QStringLiteral("  2"));

            // The direct return lands after the drops are picked, while the window is open: 2 less
            // 1 still leaves room for the 0.5 typed next, so it is saved.
            returnDrops(*other, QStringLiteral("1"), QStringLiteral("CM9001"), true);
            typeDose(QStringLiteral("0.5"));
            m_road->boxes().yes(QStringLiteral("Save administered medicine for "));
            m_road->boxes().ok(QStringLiteral("Administered medicines successfully recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(dropsGiven(), before + 1);

            // Picking again reloads the figures: 6 now reads 1 (2 issued, 1 returned) and 7 the
            // 0.5 given.
            pickDrops();
            QCOMPARE(f.lblMed[6]->text(), QStringLiteral("  1"));
            QCOMPARE(f.lblMed[7]->text(), QStringLiteral(" 0.5"));
            // the details of the issue: the issue of 2, then the return of 1, who and when
            const ui::ColumnTable &posted = frmAdministeredMeds::postedColumns();
            ui::FlexGrid &trans = *f.mshFlexTrans;
            // Three rows: the header, the issue of 2 and the return of 1.
            QCOMPARE(trans.Rows(), 3);
            QCOMPARE(posted.text(trans, 1, "TransactionType"), QStringLiteral("ISSUE"));
            QCOMPARE(posted.text(trans, 1, "Qty"), QStringLiteral("2"));
            QCOMPARE(posted.text(trans, 2, "TransactionType"), QStringLiteral("RETURN"));
            QCOMPARE(posted.text(trans, 2, "Qty"), QStringLiteral("-1"));
            QCOMPARE(posted.text(trans, 2, "IssuedBy"), returner);
            // Only the first 10 characters are compared, the MM/dd/yyyy date, as the time of day
            // varies.
            QCOMPARE(posted.text(trans, 2, "TransDate").left(10), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));

            // 1.5 exceeds the 0.5 left (1 less 0.5 given), so only an OK box is queued: no save
            // question is expected before the refusal, and the count stays unchanged.
            typeDose(QStringLiteral("1.5"));
            m_road->boxes().ok(QStringLiteral("Only 0.5 of PARACETAMOL DROPS 100MG/ML is left for DELA CRUZ (126001): 1 of 2 was returned to "
                                              "the pharmacy, 0.5 was recorded as given. 1.5 was not recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(dropsGiven(), before + 1);

            // the last 0.5 is asked back while the nurse types a dose of it
            typeDose(QStringLiteral("1/2"));
            // This return is sent as a request only, after the dose is typed; the save question
            // still comes, then the save refuses because 1.5 of 2 is now returned and 0.5 given,
            // leaving nothing.
            returnDrops(*other, QStringLiteral("0.5"), QStringLiteral("CM9002"), false);
            m_road->boxes().yes(QStringLiteral("Save administered medicine for "));
            m_road->boxes().ok(QStringLiteral("Nothing of PARACETAMOL DROPS 100MG/ML is left for DELA CRUZ (126001): 1.5 of 2 was returned to "
                                              "the pharmacy, 0.5 was recorded as given. 0.5 was not recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(dropsGiven(), before + 1);
            QCOMPARE(f.lblMed[6]->text(), QStringLiteral("  0.5")); // the figures read again, the entry kept
            QCOMPARE(f.txtQuantity->text(), QStringLiteral("1/2"));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // Sums what was given against the requests of slip S0603, casting RequestNum to text to
        // match the administered rows; 0.5 shows that only the first dose was written.
        const db::Recordset given = m_road->conn().Query(
            QStringLiteral("SELECT SUM(A.Quantity) AS q FROM STATION.tbNurse_AdministeredMedicines A JOIN STATION.tbNursePatientMedicines M "
                           "ON A.RequestNum = CAST(M.RequestNum AS VARCHAR(20)) WHERE M.IDNum = '126001' AND M.RefNum = 'S0603'"));
        QCOMPARE(db::Dose::fromVariant(given["q"].value()).toString(), QStringLiteral("0.5"));
    }

    // 1 of the 2 bags of D10W is sent back through the chart's Post Returned Medicines; the
    // medicines window opened afterwards counts it: 1 left, the request listed in the issue's
    // details, and 1.5 refused in words with nothing written.
    void returnSentThroughTheReturnsWindow()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126002"));
        QVERIFY(chart);
        testsupport::ModalScript &modals = m_road->modals();
        // Inside the returns window: Enter on the code cell raises the issued-items list, where
        // item 10004 is picked, then 1 is typed as the quantity and the save asks for a sign-in.
        roads::returns::inReturnsWindow(*m_road, *chart, false, [&](QDialog &returns) {
            // the code cell's Enter opens the list of what was issued; then the quantity
            modals.expect("components::frmIssuedItems", roads::Road::pickSupply(QStringLiteral("10004")));
            roads::Road::typeInEntry(returns, {QString(), QStringLiteral("1")});
            QCOMPARE(modals.pending(), 0);
            modals.expect("frmTransaction_UserValidation", roads::Road::signIn(QStringLiteral("NOT NEEDED")));
            QVERIFY(roads::Road::click(returns, QStringLiteral("cmdPrintSave")));
        });
        // The return must be one request row of quantity 1 on slip S0605 with a blank
        // RecordStatus.
        const QString requests = QStringLiteral("SELECT COUNT(*) AS n FROM INVENTORY.TBPHARMACOMMUNICATION WHERE IDNum = '126002' AND ItemID = '10004' "
                                                "AND ChargeSlip = 'S0605' AND Quantity = 1 AND COALESCE(RecordStatus, '') = ''");
        QCOMPARE(m_road->conn().Query(requests)["n"].toInt32(), 1);

        const int before = administrations(QStringLiteral("126002"));
        modals.expect("frmTransaction_UserValidation", roads::Road::signIn());
        modals.expect("frmAdministeredMeds", [&](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            const int row = roads::Road::findRow(*f.MSHFlexList, QStringLiteral("D10W 250ML"));
            QVERIFY(row > 0);
            roads::Road::clickCell(*f.MSHFlexList, row, 2);
            // Label 6 reads 1: the 2 bags less the 1 asked back, though only as a request.
            QCOMPARE(f.lblMed[6]->text(), QStringLiteral("  1"));
            const ui::ColumnTable &posted = frmAdministeredMeds::postedColumns();
            QCOMPARE(f.mshFlexTrans->Rows(), 3);
            QCOMPARE(posted.text(*f.mshFlexTrans, 2, "TransactionType"), QStringLiteral("RETURN"));
            QCOMPARE(posted.text(*f.mshFlexTrans, 2, "Qty"), QStringLiteral("-1"));
            f.txtQuantity->setFocus();
            // 1.5 is more than the 1 left, so the save is refused with an OK box and no row is
            // written, as the count at the end checks.
            QTest::keyClicks(f.txtQuantity, QStringLiteral("1.5"));
            m_road->boxes().ok(QStringLiteral("Only 1 of D10W 250ML is left for BAUTISTA (126002): 1 of 2 was returned to the pharmacy. 1.5 was "
                                              "not recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(modals.pending(), 0);
        QCOMPARE(administrations(QStringLiteral("126002")), before);
    }

    void refusedSignInOpensNothing()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126002"));
        QVERIFY(chart);
        // Only the sign-in is queued, escaped, and no frmAdministeredMeds is expected; a pending
        // count of 0 shows the sign-in appeared and was dismissed.
        m_road->modals().esc("frmTransaction_UserValidation");
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }
};

NURSERY_TEST(AdministeredMedsRoad)
#include "AdministeredMedsRoad.moc"
