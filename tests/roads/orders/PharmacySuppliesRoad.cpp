/*
 * Drives the chart's request menu through scripted modal dialogs to enter pharmacy and central
 * supply requests, then checks the rows saved in STATION.tbNurseCommunicationFile and the request
 * forms shown after the save and the reprint. Each expected dialog is queued on the road's modal
 * script before the click that opens it, and inner dialogs are queued from inside their parent's
 * handler, so they are expected only while that parent is open. Saved rows are compared with their
 * request numbers blanked, because those numbers are generated by the save. A second class clears
 * the by-generic setting before start and checks that a supply is still found by name.
 */
#include "chart/frmFinal.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Numeric.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

using Modals = testsupport::ModalScript;

// The pick list's line holding `name`, clicked, then OK.
// The request form in the modal viewer: its first page names every item of `items`.
Modals::Action formNaming(const QStringList &items, QString *title)
{
    // The lambda copies `items` and the title pointer because it runs later, when the viewer
    // opens, after formNaming has returned.
    return [items, title](QDialog &viewer) {
        *title = viewer.windowTitle();
        // The title is recorded before this check, so a viewer without a loaded report still
        // leaves its title for the caller to compare.
        auto *pages = viewer.findChild<report::ReportViewer *>();
        QVERIFY(pages && pages->isLoaded());
        // Only page 0 is rendered, so an item printed on a later page is reported as not on the
        // form.
        const QString text = pages->reportSource()->render()->pageTexts(0).join(u'\n');
        for (const QString &item : items)
            QVERIFY2(text.contains(item), qPrintable(item + QStringLiteral(" is not on the form")));
        // Escape closes the viewer so its modal loop returns and the script can go on to the next
        // expected dialog.
        QTest::keyClick(&viewer, Qt::Key_Escape);
    };
}

// The save's dialogs as the program asks them: the requesting doctor (the attending doctor
// it proposes, OK), the nurse's sign-in, then the request form.
void expectSave(Modals &modals, const QStringList &items, QString *formTitle)
{
    // Queued in the order the save shows them; cmdOption accepts the doctor the program proposes.
    modals.expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption"))); })
        .expect("frmTransaction_UserValidation", roads::Road::signIn())
        .expect("frmReportMedicationsheet", formNaming(items, formTitle));
}

// The reprint window: the latest transaction clicked, Reprint, the sign-in, the form again.
void expectReprint(Modals &modals, const QStringList &items, QString *formTitle)
{
    // `modals` is captured by reference because it belongs to the road and outlives this handler;
    // items and the title pointer are copied.
    modals.expect("frmRequestReprint", [&modals, items, formTitle](QDialog &d) {
        auto *list = d.findChild<ui::FlexGrid *>(QStringLiteral("mshPerTransaction"));
        // Row 0 is the header, so at least one data row with a non-empty first column is required
        // before anything is clicked.
        QVERIFY(list && list->Rows() > 1 && !list->TextMatrix(1, 1).isEmpty());
        roads::Road::clickCell(*list, 1, 1);
        // Queued before Reprint is clicked, because that click opens the sign-in and the viewer
        // modally and returns only after they close.
        modals.expect("frmTransaction_UserValidation", roads::Road::signIn()).expect("frmReportMedicationsheet", formNaming(items, formTitle));
        QVERIFY(roads::Road::click(d, QStringLiteral("cmdReprint")));
        QVERIFY(roads::Road::click(d, QStringLiteral("cmdClose")));
    });
}

// One saved request row: request number, item and quantity. Equality compares all three fields and
// is used both by QList::contains and by QCOMPARE.
struct Saved {
    QString requestNum;
    QString item;
    double quantity;
    bool operator==(const Saved &o) const { return requestNum == o.requestNum && item == o.item && quantity == o.quantity; }
};

} // namespace

namespace QTest {
// Lets QCOMPARE print a mismatched Saved as "item quantity", for example "10005 2". The request
// number is left out because the compared lists blank it. QTest frees the qstrdup buffer.
template <>
char *toString(const Saved &s)
{
    return qstrdup(qPrintable(s.item + u' ' + QString::number(s.quantity)));
}
} // namespace QTest

// A nurse requests medicines and supplies for a baby from the chart, by code and by name,
// with the keyboard, and reprints the request forms.
class PharmacySuppliesRoad : public roads::RoadTest {
    Q_OBJECT

    // The baby's requests of `revenue`, by request number, leaving out those of `before`.
    QList<Saved> requests(const QString &revenue, const QList<Saved> &before = {})
    {
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT RequestNum, ItemID, Quantity FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID = ? "
                           "ORDER BY RequestNum"),
            {QStringLiteral("126001"), revenue});
        QList<Saved> out;
        for (const QVariantList &r : rs.rows()) {
            // The columns are read by position in SELECT order. The quantity goes through db::val
            // as text before it is compared as a double.
            const Saved s{r[0].toString(), r[1].toString(), db::val(r[2].toString())};
            // A row identical in all three fields to one in `before` counts as existing and is
            // dropped.
            if (!before.contains(s))
                out.push_back(s);
        }
        return out;
    }
    // Blanks the request numbers, so {RQ…, 10005, 2} becomes {"", 10005, 2} and can be compared
    // with a literal.
    static QList<Saved> items(const QList<Saved> &requests)
    {
        QList<Saved> out;
        for (const Saved &s : requests)
            out.push_back({QString(), s.item, s.quantity});
        return out;
    }

private slots:
    // Paracetamol by its code (quantity 2 over the dosage's 3, STAT), morphine by name from
    // the list by generic (it has none), then the reprint from the same menu.
    void pharmacyRequest()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        const QList<Saved> before = requests(QStringLiteral("PH"));
        QString formTitle, reprintTitle;
        Modals &modals = m_road->modals();
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            modals.expect("frmPHEntry", [&](QDialog &entry) {
                // Fields in entry order: code 10005, frequency TID, quantity 2, an empty field,
                // then "y".
                roads::Road::typeInEntry(entry, {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QString(), QStringLiteral("y")});
                // Queued before "MORP" is typed, because typing the name opens the drug list and
                // then a notice, which is dismissed with cmdOption_1.
                modals.expect("components::frmDrugList", roads::Road::pickSupply(QStringLiteral("MORPHINE 10MG/ML AMPULE")))
                    .expect("frmMessage", [](QDialog &notice) { QVERIFY(roads::Road::click(notice, QStringLiteral("cmdOption_1"))); });
                roads::Road::typeInEntry(entry, {QStringLiteral("MORP"), QStringLiteral("Q6"), QStringLiteral("4"), QStringLiteral("FOR PAIN"), QString()});
                expectSave(modals, {QStringLiteral("PARACETAMOL DROPS 100MG/ML"), QStringLiteral("MORPHINE 10MG/ML AMPULE")}, &formTitle);
                QVERIFY(roads::Road::click(entry, QStringLiteral("cmdMedOption_0")));
                // A successful save hides the entry window.
                QVERIFY(!entry.isVisible());
            });
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_1")));
            // The morphine picked by name is stored under item 10046 with quantity 4.
            QCOMPARE(items(requests(QStringLiteral("PH"), before)),
                     (QList<Saved>{{{}, QStringLiteral("10005"), 2}, {{}, QStringLiteral("10046"), 4}}));
            expectReprint(modals, {QStringLiteral("PARACETAMOL DROPS 100MG/ML"), QStringLiteral("MORPHINE 10MG/ML AMPULE")}, &reprintTitle);
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_4")));
            // Exit closes the menu, so the chart's click that opened it can return.
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(formTitle, QStringLiteral("PHARMACY REQUEST FORM"));
        QCOMPARE(reprintTitle, QStringLiteral("PHARMACY REQUEST FORM"));
    }

    // Diapers by code (10 over the preset 1), a syringe by name from the supply list, then
    // the reprint.
    void centralSupplyRequest()
    {
        // The chart instance is used as it stands, without opening 126001 again. QtTest runs slots
        // in declaration order, so pharmacyRequest opens it first.
        frmFinal &chart = frmFinal::instance();
        const QList<Saved> before = requests(QStringLiteral("CS"));
        QString formTitle, reprintTitle;
        Modals &modals = m_road->modals();
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            modals.expect("frmCSREntry", [&](QDialog &entry) {
                // Code 20003 with quantity 10 replacing the preset 1; the last two fields are left
                // empty.
                roads::Road::typeInEntry(entry, {QStringLiteral("20003"), QStringLiteral("10"), QString(), QString()});
                modals.expect("components::frmDrugList", roads::Road::pickSupply(QStringLiteral("SYRINGE 3CC")));
                roads::Road::typeInEntry(entry, {QStringLiteral("SYRI"), QStringLiteral("2"), QStringLiteral("FOR FEEDING"), QStringLiteral("y")});
                expectSave(modals, {QStringLiteral("NEONATAL DIAPER"), QStringLiteral("SYRINGE 3CC")}, &formTitle);
                QVERIFY(roads::Road::click(entry, QStringLiteral("cmdMedOption_0")));
                QVERIFY(!entry.isVisible());
            });
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_1")));
            // The syringe picked by name is stored as item 20005.
            QCOMPARE(items(requests(QStringLiteral("CS"), before)),
                     (QList<Saved>{{{}, QStringLiteral("20003"), 10}, {{}, QStringLiteral("20005"), 2}}));
            expectReprint(modals, {QStringLiteral("NEONATAL DIAPER"), QStringLiteral("SYRINGE 3CC")}, &reprintTitle);
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_4")));
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
        });
        // The chart's second button opens the same request menu, but its first option then opens
        // the central supply entry.
        QVERIFY(roads::Road::click(chart, QStringLiteral("cmdNextPatient_2")));
        QCOMPARE(modals.pending(), 0);
        // The save's form and the reprinted form carry different headings for central supply,
        // unlike pharmacy, where both match.
        QCOMPARE(formTitle, QStringLiteral("CSSR REQUEST FORM"));
        QCOMPARE(reprintTitle, QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"));
    }
};

// With the hospital's "by generic" setting off when the program starts, central supply's
// list of supplies is there all the same.
class SuppliesWithoutGenericsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    // The setup runs on the database before the program starts, so the program reads Bygeneric as
    // 0 at start.
    SuppliesWithoutGenericsRoad()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET Bygeneric = 0"));
          })
    {
    }

private slots:
    void supplyPickedByName()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        // The global loaded at start must reflect the cleared setting, or the test would not cover
        // the no-generic case.
        QVERIFY(!gByGeneric);
        QString row;
        Modals &modals = m_road->modals();
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            modals.expect("frmCSREntry", [&](QDialog &entry) {
                modals.expect("components::frmDrugList", roads::Road::pickSupply(QStringLiteral("SYRINGE 3CC")));
                roads::Road::typeInEntry(entry, {QStringLiteral("SYRI")});
                auto *grid = entry.findChild<ui::FlexGrid *>(QStringLiteral("mshflexEntry"));
                QVERIFY(grid);
                // The code and description columns of the first data row, filled by the pick.
                row = grid->TextMatrix(1, 1) + u' ' + grid->TextMatrix(1, 2);
                // With a line already entered, cancelling with cmdMedOption_1 asks for
                // confirmation; Yes discards the line, so nothing is saved.
                m_road->boxes().yes(QStringLiteral("You will lose entered requests."));
                QVERIFY(roads::Road::click(entry, QStringLiteral("cmdMedOption_1")));
            });
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_1")));
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_2")));
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(row, QStringLiteral("20005 SYRINGE 3CC"));
    }
};

NURSERY_TEST(PharmacySuppliesRoad)
NURSERY_TEST(SuppliesWithoutGenericsRoad)
#include "PharmacySuppliesRoad.moc"
