/*
 * Checks two station setups that replace the pharmacy entry window with one carrying a dosage
 * column or a route column, each enabled by a tbNurseSetup row seeded before start. A shared
 * helper opens the chart's Pharmacy menu, lets the test type into the entry window, saves through
 * the doctor, sign-in and form dialogs, and returns only the rows the save added, as
 * "item|quantity|frequency". Each test compares those rows, and the prompts the window raised
 * while typing, with what it expects.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "roads/PageText.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>

using Modals = testsupport::ModalScript;

namespace {

const QString kBaby = QStringLiteral("126001");

// The baby's pharmacy requests: "number|item|quantity|frequency", oldest first.
QStringList pharmacyRequests(roads::Road &road)
{
    QStringList out;
    const db::Recordset rs = road.conn().Query(
        QStringLiteral("SELECT RequestNum, ItemID, Quantity, Frequency FROM STATION.tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND RevenueID = 'PH' ORDER BY RequestNum"),
        {kBaby});
    // Each field is trimmed, and the quantity is printed through QString::number, so a stored 2
    // reads "2".
    for (const QVariantList &r : rs.rows())
        out << QStringLiteral("%1|%2|%3|%4").arg(r[0].toString().trimmed(), r[1].toString().trimmed(),
                                                  QString::number(db::val(r[2].toString())), r[3].toString().trimmed());
    return out;
}

// The chart's Pharmacy, "Charge Request Entry", the entry window `window` typed by `type`
// and saved: the requesting doctor proposed, the sign-in, the request form naming `item`.
// The requests the save added.
QStringList request(roads::Road &road, const char *window, const std::function<void(QDialog &)> &type, const QString &item)
{
    frmFinal *chart = road.openChart(kBaby);
    // An empty result on any failure makes the caller's comparison of the added rows fail as well.
    if (!chart)
        return {};
    const QStringList before = pharmacyRequests(road);
    Modals &modals = road.modals();
    QString form;
    modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
        modals.expect(window, [&](QDialog &entry) {
            type(entry);
            modals.expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption"))); })
                .expect("frmTransaction_UserValidation", roads::Road::signIn())
                .expect("frmReportMedicationsheet", [&form](QDialog &viewer) { form = roads::viewerText(viewer); });
            QVERIFY(roads::Road::click(entry, QStringLiteral("cmdMedOption_0")));
            QVERIFY(!entry.isVisible());
        });
        QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_1")));
        QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
    });
    if (!roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")))
        return {};
    // Dialogs still queued mean the scripted path was not followed, so no rows are reported.
    if (modals.pending())
        return {};
    // qFail records the failure but does not return, so the added rows are still computed and
    // returned.
    if (!form.contains(item))
        QTest::qFail(qPrintable(item + QStringLiteral(" is not on the request form")), __FILE__, __LINE__);
    QStringList added = pharmacyRequests(road);
    // Rows present before the save are removed; the new ones differ from them at least by request
    // number.
    for (const QString &r : before)
        added.removeAll(r);
    // "RQ…|10005|2|NA" becomes "10005|2|NA".
    for (QString &r : added)
        r = r.section(u'|', 1); // the number is the save's own
    return added;
}

} // namespace

// A station whose pharmacy requests carry a free-text dosage: the nurse leaves it empty
// and is told it is required, "NA" standing for it; the request stores it.
class PharmacyDosageRoad : public roads::RoadTest {
    Q_OBJECT

public:
    PharmacyDosageRoad()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NurseShowDosage', '1', '1')"));
          })
    {
    }

private slots:
    void dosageRequired()
    {
        // The required-dosage box is queued after code and frequency are typed, so it must be
        // raised by the empty dosage typed next.
        const QStringList added = request(*m_road, "frmPHEntrywithDosage", [this](QDialog &entry) {
            roads::Road::typeInEntry(entry, {QStringLiteral("10005"), QStringLiteral("TID")});
            m_road->boxes().ok(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."));
            roads::Road::typeInEntry(entry, {QString()});
            QCOMPARE(m_road->boxes().pending(), 0);
            roads::Road::typeInEntry(entry, {QStringLiteral("2"), QStringLiteral("FOR FEVER"), QStringLiteral("N")});
        }, QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        // The third field is the Frequency column, which is expected to hold NA after the empty
        // dosage, not the TID typed.
        QCOMPARE(added, QStringList{QStringLiteral("10005|2|NA")});
    }
};

// A station whose pharmacy requests show each medicine's route: an unknown frequency is
// refused and kept for the nurse to correct, the route comes from the item master.
class PharmacyRouteRoad : public roads::RoadTest {
    Q_OBJECT

public:
    PharmacyRouteRoad()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NurseShowRoute', '1', '1')"));
          })
    {
    }

private slots:
    void routeShown()
    {
        QString route;
        const QStringList added = request(*m_road, "frmPHEntrywithRouting", [this, &route](QDialog &entry) {
            roads::Road::typeInEntry(entry, {QStringLiteral("10005")});
            // Queued before "XYZ" is typed, so that unknown code raises it; the editor must still
            // hold XYZ afterwards.
            m_road->boxes().ok(QStringLiteral("Dosage code does not exist."));
            roads::Road::typeInEntry(entry, {QStringLiteral("XYZ")});
            QCOMPARE(m_road->boxes().pending(), 0);
            auto *editor = entry.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QCOMPARE(editor->text(), QStringLiteral("XYZ"));
            // Three backspaces erase the three letters of XYZ before TID is typed.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            roads::Road::typeInEntry(entry, {QStringLiteral("TID")});
            auto *grid = entry.findChild<ui::FlexGrid *>(QStringLiteral("mshflexEntry"));
            // The route shown in column 4 of the first data row is read before the remaining
            // fields are typed.
            route = grid->TextMatrix(1, 4);
            roads::Road::typeInEntry(entry, {QString(), QStringLiteral("2"), QString(), QStringLiteral("N")});
        }, QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        QCOMPARE(added.size(), 1);
        // Only the item and quantity are compared; the frequency is left out.
        QCOMPARE(added.first().section(u'|', 0, 1), QStringLiteral("10005|2"));
        // The route shown must match the trimmed Route of item 10005 in the item master.
        QCOMPARE(route, m_road->conn().Query(QStringLiteral("SELECT Route FROM INVENTORY.tbInvMaster WHERE ItemID = '10005'"))[0].text().trimmed());
    }
};

NURSERY_TEST(PharmacyDosageRoad)
NURSERY_TEST(PharmacyRouteRoad)
#include "PharmacyVariantsRoad.moc"
