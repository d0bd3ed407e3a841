/*
 * Three slots share one Post Charges window on baby 126001 and build on each other: doctorsMeals
 * opens it and puts the doctors' meals on row 1, supervisedPrice prices a second line on whatever
 * row the editor then stands on, and savedOnOneSlip saves both lines. A road that starts one slot
 * alone would find no window or the wrong row. Each expected box and modal is scripted before the
 * click or Enter that raises it, and a pending count of 0 afterwards proves it was shown.
 */
#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

using roads::charges::cell;
using roads::charges::typeCell;

// Baby 126001; the three slots and the slip queries use only this admission.
const QString kBaby = QStringLiteral("126001");

} // namespace

// Post Charges where the station lets the nurse change a price with a supervisor's approval:
// the doctors' meals added to a nursing service, and a price approved by a supervisor after
// a staff nurse was refused; the slip carries both amounts.
class ChargeDialogsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    // The setup lambda writes the hospital's amount-edit setting and the station's supervisor-edit
    // entry, so typing a price other than the look-up's leads to the supervisor's sign-in.
    ChargeDialogsRoad()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET isAllowEditAmount = 1"));
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NICUSupervisorEditAmountPostCharge', '1', '1')"));
          })
    {
    }

private:
    // This is null when the window is not loaded, so each slot checks it with QVERIFY before using
    // it.
    frmCharge *window() { return frmCharge::isLoaded() ? &frmCharge::instance() : nullptr; }

    // These are the distinct slip numbers on the baby's bill; savedOnOneSlip removes the ones
    // listed before the save from the ones listed after, which leaves exactly the new slip.
    QStringList slips()
    {
        QStringList out;
        const db::Recordset rs = m_road->conn().Query(QStringLiteral("SELECT DISTINCT RefNum FROM BILLING.tbBillDailyBill WHERE IDNum = ?"), {kBaby});
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }

private slots:
    void doctorsMeals()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        m_road->leaves(QStringLiteral("frmCharge")); // a child window of the work area, open for the next step
        frmCharge *f = window();
        QVERIFY(f);
        typeCell(*f, QStringLiteral("NR"));
        typeCell(*f, QStringLiteral("NR03"));
        QCOMPARE(cell(*f, 1, "Description"), QStringLiteral("DOCTORS' MEALS SERVICE"));
        // The meals dialog is scripted here but opens only on the quantity's Enter further down;
        // modals().pending() of 0 after that Enter shows the handler ran.
        m_road->modals().expect("frmMeals", [this](QDialog &d) {
            auto *amount = d.findChild<QLineEdit *>(QStringLiteral("txtAmount"));
            QVERIFY(amount);
            // a letter in the amount: refused, the dialog stays with the entry
            QVERIFY(roads::Road::type(d, QStringLiteral("txtAmount"), QStringLiteral("15O")));
            m_road->boxes().ok(QStringLiteral("Please enter the amount of the doctors' meals."));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdOK")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(d.isVisible());
            QCOMPARE(amount->text(), QStringLiteral("15O"));
            // the refusal selected the amount: typing replaces it
            QTest::keyClicks(amount, QStringLiteral("150"));
            QVERIFY(roads::Road::type(d, QStringLiteral("txtRemarks"), QStringLiteral("DR. BELTRAN'S TEAM")));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdOK")));
            QVERIFY(!d.isVisible());
        });
        typeCell(*f, QStringLiteral("1"), true);
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(cell(*f, 1, "MealAmount"), QStringLiteral("150"));
        // An empty entry accepts the unit price the look-up filled in.
        typeCell(*f, QString()); // the price as looked up
        const db::Money price = db::Money::parse(cell(*f, 1, "UnitPrice"));
        QVERIFY(price > db::Money());
        // With a quantity of 1, the amount is the unit price plus the meals: for a price of 200,
        // it is 200 + 150 = 350.
        QCOMPARE(db::Money::parse(cell(*f, 1, "Amount")), price + db::Money::parse(QStringLiteral("150")));
    }

    // A price other than the look-up's asks a supervisor: a staff nurse has no such right and
    // the look-up price comes back; the supervisor approves it.
    void supervisedPrice()
    {
        frmCharge *f = window();
        QVERIFY(f);
        // This is the row the editor moved to after the meals line, normally row 2, read before
        // typing so that later reads hit that line.
        const int row = f->mshflexEntry->Row();
        typeCell(*f, QStringLiteral("NU"));
        typeCell(*f, QStringLiteral("NU01"));
        typeCell(*f, QStringLiteral("1"), true);
        const QString lookUp = cell(*f, row, "UnitPrice");
        m_road->modals().expect("frmSupervisorAccessCode", roads::Road::signIn(QString(), QStringLiteral("N002"), QStringLiteral("nurse")));
        m_road->boxes().ok(QStringLiteral("Sorry, you don't have supervisory rights."));
        typeCell(*f, QStringLiteral("999"), true);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(m_road->modals().pending(), 0);
        // The refused staff nurse changes nothing: the look-up price is back, and PSIFlag stays
        // blank because no approver is recorded.
        QCOMPARE(cell(*f, row, "UnitPrice"), lookUp);
        QVERIFY(cell(*f, row, "PSIFlag").trimmed().isEmpty());

        m_road->modals().expect("frmSupervisorAccessCode", roads::Road::signIn(QString(), QStringLiteral("S001"), QStringLiteral("super")));
        typeCell(*f, QStringLiteral("999"), true);
        QCOMPARE(m_road->modals().pending(), 0);
        // After the approval, PSIFlag holds the supervisor's code, and the amount is 999 × 1.
        QCOMPARE(cell(*f, row, "PSIFlag").trimmed(), QStringLiteral("S001"));
        QCOMPARE(db::Money::parse(cell(*f, row, "Amount")), db::Money::parse(QStringLiteral("999")));
    }

    void savedOnOneSlip()
    {
        frmCharge *f = window();
        QVERIFY(f);
        // Row 1's amount is the meals line as doctorsMeals left it, which is the unit price plus
        // 150.
        const db::Money meals = db::Money::parse(cell(*f, 1, "Amount"));
        const QStringList before = slips();
        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_0")));
        QCOMPARE(m_road->modals().pending(), 0);
        QTRY_VERIFY(m_road->main().mdiArea->activeSubWindow()
                    && QByteArray(m_road->main().mdiArea->activeSubWindow()->widget()->metaObject()->className()) == "frmReportViewer");
        m_road->main().mdiArea->activeSubWindow()->close();
        QStringList added = slips();
        for (const QString &slip : before)
            added.removeAll(slip);
        QCOMPARE(added.size(), 1);
        const db::Recordset lines = m_road->conn().Query(
            QStringLiteral("SELECT ItemID, Amount FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND RefNum = ? ORDER BY ItemID"),
            {kBaby, added.first()});
        // The lines come ORDER BY ItemID, so NR03 (the meals) is read before NU01 (the supervised
        // price of 999).
        QCOMPARE(lines.RecordCount(), 2);
        QCOMPARE(lines["ItemID"].text(), QStringLiteral("NR03"));
        QCOMPARE(lines["Amount"].toMoney(), meals);
        db::Recordset second = lines;
        second.MoveNext();
        QCOMPARE(second["Amount"].toMoney(), db::Money::parse(QStringLiteral("999")));
    }
};

NURSERY_TEST(ChargeDialogsRoad)
#include "ChargeDialogsRoad.moc"
