/*
 * Tests the list of posted medicines and supplies that the returns window opens, and the
 * credit-memo reprint the list offers. The totals test feeds kind=amount pairs straight to
 * SumPostedTotals. The other tests build a PostedDatabase, which points the global drug and
 * patient-info components at its own connection while the fixture lives. They then open the form
 * with openList and drive its grid with rowOf and click, picking a row as a user would. Reprints
 * are checked through the fixture's recorded reports and the rows written to
 * INVENTORY.tbInvCMPrint; message boxes are answered by a MessageScript armed before the step that
 * raises them.
 */
#include "components/drugs/Drug.h"
#include "components/search/PatientInfo.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/SheetFixture.h"
#include "records/posted/PostedItemsData.h"
#include "records/posted/frmListPosted.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "platform/ui/Units.h"

#include <QTableView>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::MessageScript;

namespace {

// The demo hospital with the drug and patient-info components running.
class PostedDatabase : public testsupport::SheetDatabase {
public:
    // Both components are bound to the fixture's connection before the globals point at them, so
    // code under test that reaches gDrug or gPatientInfo queries the demo hospital.
    PostedDatabase()
    {
        m_drug.InitConnection(conn(), QString());
        m_info.InitConnection(conn(), QString());
        gDrug = &m_drug;
        gPatientInfo = &m_info;
    }
    // The globals are cleared here because the members they point at are destroyed right after
    // this body runs; a later test would otherwise reach dangling pointers.
    ~PostedDatabase()
    {
        gDrug = nullptr;
        gPatientInfo = nullptr;
    }
    // Counts the credit-memo print rows for user N001 and memo CM0001. `where` is appended to the
    // SQL as it stands, so it must begin with " AND", as in " AND Quantity = 1".
    int printLines(const QString &where = QString())
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint WHERE UserID = 'N001' AND RefNum = 'CM0001'") + where)[0]
            .toInt32();
    }

private:
    components::clsDrug m_drug;
    components::clsPatient m_info;
};

// The list as the returns window opens it.
std::unique_ptr<frmListPosted> openList(const QString &idNum, bool supplies = false)
{
    // The mode is set before the admission number, and the window is shown inside this call, so
    // any message box the load raises appears here; tests arm their MessageScript before calling.
    auto f = std::make_unique<frmListPosted>();
    f->setisCSRMode(supplies);
    f->setIdNum(idNum);
    f->show();
    return f;
}

// Keys are resolved through the medicines layout, columns(false, 0), in supply mode too;
// supplyModeListsTheSupplies reads "ItemID" this way.
QString cell(const frmListPosted &f, int row, const char *key)
{
    return frmListPosted::columns(false, 0).text(*f.flexMSHList, row, key);
}

// Row 0 is the header, so the search starts at 1 and a result of 0 also means not found. The kind
// must match exactly, capitals included; an empty `ref` accepts any reference number.
int rowOf(const frmListPosted &f, const QString &kind, const QString &ref = QString())
{
    for (int r = 1; r < f.flexMSHList->Rows(); ++r)
        if (cell(f, r, "Kind") == kind && (ref.isEmpty() || cell(f, r, "RefNum") == ref))
            return r;
    return 0;
}

// The row is made current before Picked is raised, so the form's handler reads the chosen row.
void click(frmListPosted &f, int row)
{
    f.flexMSHList->setRow(row);
    emit f.flexMSHList->Picked();
}

} // namespace

class PostedItemsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void totals_data()
    {
        QTest::addColumn<QStringList>("lines"); // kind=amount
        QTest::addColumn<QStringList>("expected"); // posted, returned, adjusted, net
        // Thousands separators are dropped: 1234.50 + 1000 = 2234.50.
        QTest::newRow("commas dropped") << QStringList{"ISSUED=1,234.50", "ISSUED=1,000"} << QStringList{"2234.50", "0.00", "0.00", "2234.50"};
        // Only a leading number is read: "abc" counts 0 and "12abc" counts 12.
        QTest::newRow("not a number counts 0") << QStringList{"ISSUED=abc", "ISSUED=12abc"} << QStringList{"12.00", "0.00", "0.00", "12.00"};
        // Kinds match in any capitals: 20 + 5 returned and 10 adjusted give a net of 100 − 25 − 10
        // = 65.00.
        QTest::newRow("kinds in mixed capitals") << QStringList{"Issued=100", "adjusted=10", "RETURNED=20", "returned=5"}
                                                 << QStringList{"100.00", "25.00", "10.00", "65.00"};
        // A kind that is neither ISSUED nor ADJUSTED, blank included, adds to returned: 7 + 3 =
        // 10, so the net is 50 − 10 = 40.00.
        QTest::newRow("a blank or other kind is returned") << QStringList{"ISSUED=50", "=7", "REVOKED=3"}
                                                           << QStringList{"50.00", "10.00", "0.00", "40.00"};
        // Net is posted minus returned minus adjusted, and it may go below zero: 10 − 5 − 15 =
        // −10.00.
        QTest::newRow("a negative net") << QStringList{"ISSUED=10", "ADJUSTED=15", "Returned=5"}
                                        << QStringList{"10.00", "5.00", "15.00", "-10.00"};
    }
    void totals()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        std::vector<std::pair<QString, QString>> in;
        for (const QString &l : lines)
            in.emplace_back(l.section(u'=', 0, 0), l.section(u'=', 1));
        const PostedTotals t = SumPostedTotals(in);
        QCOMPARE((QStringList{t.posted.toString(), t.returned.toString(), t.adjusted.toString(), t.net().toString()}), expected);
    }

    void listsTheMedicinesWithHeaderAndTotals()
    {
        PostedDatabase t;
        // The admission number is given with spaces around it; the header shows it trimmed, behind
        // one leading space like the other header labels.
        auto f = openList(QStringLiteral(" 126001 "));
        QCOMPARE(f->windowTitle(), QStringLiteral("List of Posted Medicines"));
        QCOMPARE(f->lblPatInfo[7]->text(), QStringLiteral(" 126001"));
        QCOMPARE(f->lblPatInfo[0]->text(), QStringLiteral(" H100001"));
        QVERIFY(f->lblPatInfo[4]->text().startsWith(QLatin1String(" NICU-01 - ")));
        const db::Recordset rs = DrugComponent()->Drug().ListPostedDrugs(QStringLiteral("126001"), 2);
        QCOMPARE(f->flexMSHList->view()->palette().color(QPalette::Highlight), ui::toQColor(ui::SysColor::InfoBackground));
        // The grid holds one row for each record the drug component lists for the admission, plus
        // the header row.
        QCOMPARE(f->flexMSHList->Rows(), rs.RecordCount() + 1);
        QVERIFY(rowOf(*f, QStringLiteral("ISSUED"), QStringLiteral("S0500")) > 0);
        QVERIFY(rowOf(*f, QStringLiteral("ADJUSTED")) > 0);
        QCOMPARE(cell(*f, rowOf(*f, QStringLiteral("Returned"), QStringLiteral("CM0001")), "Remarks"),
                 QStringLiteral("DOSE DISCONTINUED BY DR. REYES"));
        QCOMPARE(f->lblTotalReturn->text(), QStringLiteral("45.00"));
        QCOMPARE(f->lblAdjusted->text(), QStringLiteral("45.00"));
        const db::Money posted = db::Money::parse(f->lblTotalPosted->text());
        // The net label is posted minus 9000 centavos, that is the 45.00 returned plus the 45.00
        // adjusted.
        QCOMPARE(f->lblTotal->text(), (posted - db::Money::fromCentavos(9000)).toDisplay());
        // Printing stays off until a returned line is picked.
        QVERIFY(!f->cmdPrint->isEnabled());
        // Item 20007 is the supply that supply mode lists first, so it must not appear among the
        // medicines.
        for (int r = 1; r < f->flexMSHList->Rows(); ++r)
            QVERIFY2(cell(*f, r, "ItemID") != QLatin1String("20007"), "a supply among the medicines");
    }

    void supplyModeListsTheSupplies()
    {
        PostedDatabase t;
        auto f = openList(QStringLiteral("126001"), true);
        QCOMPARE(f->windowTitle(), QStringLiteral("List of Posted Supplies"));
        QCOMPARE(f->fraList->title(), QStringLiteral("List of Posted Supplies"));
        QCOMPARE(f->flexMSHList->TextMatrix(0, 4).trimmed(), QStringLiteral("Supply Name"));
        QCOMPARE(f->flexMSHList->Rows(), 5); // four supplies on two slips
        QCOMPARE(cell(*f, 1, "ItemID"), QStringLiteral("20007"));
        QCOMPARE(f->lblTotalPosted->text(), QStringLiteral("178.00"));
    }

    void emptyUnknownAndNothingPosted_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("box");
        QTest::newRow("no admission given") << "" << "";
        // Only the unknown admission raises a box; an empty number and an admission with nothing
        // posted open silently.
        QTest::newRow("unknown admission") << "999999" << "Patient number not found.";
        QTest::newRow("nothing posted") << "126013" << "";
    }
    void emptyUnknownAndNothingPosted()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, box);
        PostedDatabase t;
        MessageScript script;
        if (!box.isEmpty())
            script.ok(box);
        auto f = openList(idNum, true);
        script.verifyDone();
        if (!box.isEmpty())
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(f->windowTitle(), QStringLiteral("List of Posted Supplies"));
        // Every case leaves the header and one blank row, with empty totals.
        QCOMPARE(f->flexMSHList->Rows(), 2);
        // Compared untrimmed: the header text keeps a trailing space.
        QCOMPARE(f->flexMSHList->TextMatrix(0, 4), QStringLiteral("Supply Name "));
        // The admission label is filled only for an admission that exists.
        QCOMPARE(f->lblPatInfo[7]->text(), idNum == QLatin1String("126013") ? QStringLiteral(" 126013") : QString());
        QCOMPARE(f->lblTotalPosted->text(), QString());
        QCOMPARE(f->lblTotal->text(), QString());
    }

    void reprintRebuildsTheCreditMemo()
    {
        PostedDatabase t;
        auto f = openList(QStringLiteral("126001"));
        // Picking an issue line keeps printing off.
        click(*f, rowOf(*f, QStringLiteral("ISSUED")));
        QVERIFY(!f->cmdPrint->isEnabled());
        const int returned = rowOf(*f, QStringLiteral("Returned"), QStringLiteral("CM0001"));
        click(*f, returned);
        QVERIFY(f->cmdPrint->isEnabled());
        f->cmdPrint->click();
        QCOMPARE(t.reports.opened, QStringList{QStringLiteral("CMSlip.rpt")});
        // Eleven values in order: patient name, admission, room and hospital number first; the
        // user and memo number at 6 and 7; gCompany and gAddress1 at 8 and 9; and the remark at
        // index 10, which reprintDescriptionAndRemark checks on its own.
        QCOMPARE(t.reports.values[0],
                 (QVariantList{QStringLiteral("DELA CRUZ, BABY BOY MENDOZA"), QStringLiteral("126001"), QStringLiteral("NICU-01"),
                               QStringLiteral("H100001"), QStringLiteral("INITIAL"), QStringLiteral("SANTOS, MARIA"),
                               QStringLiteral("N001"), QStringLiteral("CM0001"), gCompany, gAddress1,
                               QStringLiteral("DOSE DISCONTINUED BY DR. REYES")}));
        QCOMPARE(t.reports.shown[0].caption, QStringLiteral("Reprint Credit Memo Slip"));
        QVERIFY(t.reports.shown[0].modal);
        // MED1 is no item of the pharmacy: left off; the ampicillin prints its quantity positive
        QCOMPARE(t.printLines(), 1);
        QCOMPARE(t.printLines(QStringLiteral(" AND Quantity = 1 AND Amount = 45 AND ChargeSlip = 'S0500'")), 1);
        // The button stays enabled after printing, so the same memo can be printed again.
        QVERIFY(f->cmdPrint->isEnabled());

        // the exact kind only
        f->flexMSHList->setTextMatrix(returned, frmListPosted::columns(false, 0).col("Kind"), QStringLiteral("RETURNED"));
        click(*f, returned);
        QVERIFY(!f->cmdPrint->isEnabled());
    }

    void reprintDescriptionAndRemark_data()
    {
        QTest::addColumn<bool>("longName");
        QTest::addColumn<bool>("remark");
        QTest::newRow("a 120-character description is cut to 90") << true << true;
        QTest::newRow("no remark: an empty value 10") << false << false;
    }
    void reprintDescriptionAndRemark()
    {
        QFETCH(bool, longName);
        QFETCH(bool, remark);
        PostedDatabase t;
        // Gives the item a 120-character master description. The print row is then cut to 90
        // characters yet still starts with "AMPICILLIN ", so the X's follow other text in the
        // printed description.
        if (longName)
            t.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET Description = ? WHERE ItemID = '10001'"),
                             {QString(120, u'X')});
        if (!remark)
            t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbBillAdjustInfo WHERE RequestNum = 'CM0001'"));
        frmListPosted f;
        // GetChargeRecords builds the print rows and opens the report without the form being
        // shown.
        f.GetChargeRecords(QStringLiteral("126001"), QStringLiteral("CM0001"));
        QCOMPARE(t.reports.values.size(), 1);
        QCOMPARE(t.reports.values[0].value(10).toString(), remark ? QStringLiteral("DOSE DISCONTINUED BY DR. REYES") : QString());
        const QString text = t.conn().Query(QStringLiteral("SELECT Description FROM INVENTORY.tbInvCMPrint WHERE RefNum = 'CM0001'"))[0].text();
        // Without the long name the length is not checked.
        QCOMPARE(text.size(), longName ? 90 : int(text.size()));
        QVERIFY(text.startsWith(QLatin1String("AMPICILLIN ")));
    }

    void reprintOfAnUnknownMemoPrintsNothing()
    {
        PostedDatabase t;
        frmListPosted f;
        // A memo that has no charge records opens no report.
        f.GetChargeRecords(QStringLiteral("126001"), QStringLiteral("CM0999"));
        QVERIFY(t.reports.opened.isEmpty());
    }

    void failingReprintTellsAndKeepsTheButton()
    {
        PostedDatabase t;
        // For as long as `fail` lives, the procedure the reprint calls is replaced by one that
        // throws.
        testsupport::ProcedureCalls fail(QStringLiteral("INVENTORY.Pharma_GetCMPrint"), [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::General, QStringLiteral("credit memo store offline"));
        });
        auto f = openList(QStringLiteral("126001"));
        click(*f, rowOf(*f, QStringLiteral("Returned"), QStringLiteral("CM0001")));
        MessageScript script;
        // The database error's text reaches the user in a box, the button stays enabled and no
        // report opens.
        script.ok(QStringLiteral("credit memo store offline"));
        f->cmdPrint->click();
        script.verifyDone();
        QVERIFY(f->cmdPrint->isEnabled());
        QVERIFY(t.reports.opened.isEmpty());
    }

    void slipRenders()
    {
        PostedDatabase t;
        frmListPosted f;
        QStringList empty;
        // The list handed to renderReports is expected to stay empty once the slip is built.
        testsupport::renderReports(empty);
        f.GetChargeRecords(QStringLiteral("126001"), QStringLiteral("CM0001"));
        QCOMPARE(empty, QStringList());
    }
};

NURSERY_TEST(PostedItemsTest)
#include "PostedItemsTest.moc"
