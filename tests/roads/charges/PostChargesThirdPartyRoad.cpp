#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/PostedChargesList.h"
#include "chart/frmFinal.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/Road.h"
#include "roads/RowTexts.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using roads::Road;
using roads::charges::cell;
using roads::charges::typeCell;

// NAVARRO, BABY BOY: his own account (PHIC member) in NICU-05, a class-A bed.
const QString kBaby = QStringLiteral("126005");
const QString kNamed = QStringLiteral("NAVARRO, BABY BOY (126005)");
// TORRES, BABY GIRL: an HMO account (PHILAM LIFE HMO).
const QString kHmoBaby = QStringLiteral("126010");

// The baby's chart from the ward list, then its "Post Charges".
frmCharge *openPostCharges(Road &road, const QString &idNum)
{
    frmFinal *chart = road.openChart(idNum);
    if (!chart || !Road::click(*chart, QStringLiteral("cmdNextPatient_5")))
        return nullptr;
    road.leaves(QStringLiteral("frmCharge")); // a child window of the work area
    road.leaves(QStringLiteral("frmReportViewer"));
    return frmCharge::isLoaded() ? &frmCharge::instance() : nullptr;
}

// RENAL SCAN DMSA of nuclear medicine, once, on the grid's row `row`: 450 in a class-A bed,
// 495 in a class-B bed.
void typeRenalScan(frmCharge &f, int row)
{
    typeCell(f, QStringLiteral("NU"));
    typeCell(f, QStringLiteral("NU02"));
    QCOMPARE(cell(f, row, "Description"), QStringLiteral("RENAL SCAN DMSA"));
    typeCell(f, QStringLiteral("1"), true);
}

// "&Save" answered Yes and signed in by N001; `meanwhile` runs while the nurse signs in, and
// the window then tells `told`.
void save(Road &road, frmCharge &f, const std::function<void()> &meanwhile = {}, const QString &told = {})
{
    road.boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
    if (!told.isEmpty())
        road.boxes().ok(told);
    road.modals().expect("frmTransaction_UserValidation", [meanwhile](QDialog &d) {
        if (meanwhile)
            meanwhile();
        Road::signIn()(d);
    });
    QVERIFY(Road::click(f, QStringLiteral("Command1_0")));
    QTRY_COMPARE(road.modals().pending(), 0);
}

// Another workstation's connection to the same hospital.
std::unique_ptr<db::Connection> otherStation()
{
    return roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
}

// The admitting department moves the baby to `room`, a class-B bed, with the transfer's
// procedure (the demo's baby waits for a transfer, so the station's own transfer refuses).
void transfer(const QString &room)
{
    std::unique_ptr<db::Connection> other = otherStation();
    db::Transaction t(*other);
    other->Call(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"),
                {kBaby, room, QDateTime::currentDateTime(), QStringLiteral("ADM01"), QStringLiteral("2500"), QStringLiteral("1"),
                 QStringLiteral("NIC")});
    t.commit();
}

QStringList slipsOf(db::Connection &c, const QString &idNum)
{
    return roads::rowTexts(c, QStringLiteral("SELECT DISTINCT RefNum FROM BILLING.tbBillDailyBill WHERE IDNum = ? ORDER BY RefNum"),
                           {idNum});
}

// The text of the newest preview, which is then closed.
QString lastSlipText(Road &road)
{
    QList<frmReportViewer *> shown;
    if (!QTest::qWaitFor([&] { return !(shown = road.previews()).isEmpty(); }, 30000))
        return {};
    frmReportViewer *viewer = shown.last();
    const QString text = Road::pagesText(*viewer);
    Road::closeViewer(*viewer);
    return text;
}

// The Window menu opened on the menu bar and its line of the window captioned `caption` chosen.
bool chooseWindow(Road &road, const QString &caption)
{
    QMenuBar *bar = road.main().menuBar();
    auto *menu = road.main().findChild<QMenu *>(QStringLiteral("mnuWindow"));
    if (!menu)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 30000))
        return false;
    for (QAction *a : menu->actions())
        if (a->text().contains(caption))
            return Road::choose(*menu, a);
    menu->close();
    return false;
}

} // namespace

// Post Charges acts on the baby's admission as it is now, whatever happened since it opened:
// another chart opened, a transfer to a bed of another class, a discharge at the desk.
class PostChargesThirdPartyRoad : public QObject {
    Q_OBJECT
private slots:
    // Another baby's chart opened (an HMO account), then back to Post Charges through the
    // Window menu: the slip and its reprint name the window's own baby's account.
    void slipNamesItsOwnAccount()
    {
        Road road;
        QVERIFY(road.started());
        frmCharge *f = openPostCharges(road, kBaby);
        QVERIFY(f);
        QVERIFY(road.toolbar(QStringLiteral("Open"))); // "Patient List"
        QVERIFY(road.openChart(kHmoBaby));
        QVERIFY(chooseWindow(road, QStringLiteral("POST CHARGES")));
        QMdiArea &area = *road.main().mdiArea;
        QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == f);
        QCOMPARE(f->txtId->text(), kBaby);

        typeRenalScan(*f, 1);
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("450"));
        const QStringList before = slipsOf(road.conn(), kBaby);
        save(road, *f);
        const QString slip = lastSlipText(road);
        QStringList after = slipsOf(road.conn(), kBaby);
        for (const QString &s : before)
            after.removeAll(s);
        QCOMPARE(after.size(), 1);
        QCOMPARE(slipsOf(road.conn(), kHmoBaby).filter(after.first()), QStringList());
        for (const QString &page : {slip, QString()}) {
            QString text = page;
            if (text.isNull()) {
                // its reprint from the list of charges entered
                const int row = Road::findRow(*f->MSHFlexList, after.first());
                QVERIFY(row > 0);
                Road::clickCell(*f->MSHFlexList, row, 2);
                QVERIFY(Road::click(*f, QStringLiteral("cmdOption_0")));
                text = lastSlipText(road);
                QVERIFY2(text.contains(QLatin1String("REPRINTED COPY")), qPrintable(text));
            }
            QVERIFY2(text.contains(QLatin1String("PERSONAL")) && text.contains(QLatin1String("MEMBER")), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("PHILAM")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("NICU-05")) && text.contains(kBaby), qPrintable(text));
        }
        road.verifyClean();
    }

    // Another station moves the baby to a class-B bed while the nurse signs in: nothing is
    // posted, the window says so naming him and prices the typed service again; the stock
    // line stays as typed. The second save posts at the new price from the new bed, and a
    // revoke after one more move takes the stock back from the bed he lies in then.
    void followsATransfer()
    {
        Road road;
        QVERIFY(road.started());
        frmCharge *f = openPostCharges(road, kBaby);
        QVERIFY(f);
        typeRenalScan(*f, 1);
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("450"));
        roads::charges::typeParacetamol(road, *f, 2);
        if (QTest::currentTestFailed())
            return;

        const QStringList before = slipsOf(road.conn(), kBaby);
        const QString told = kNamed + QStringLiteral(" was moved to NICU-16 since this window opened. Nothing was posted; the prices are read again.");
        save(road, *f, [] { transfer(QStringLiteral("NICU-16")); }, told);
        QTRY_COMPARE(road.boxes().pending(), 0);
        QCOMPARE(slipsOf(road.conn(), kBaby), before);
        QCOMPARE(road.previews().size(), 0);
        QCOMPARE(f->txtRoom->text(), QStringLiteral("NICU-16"));
        QCOMPARE(cell(*f, 1, "UnitPrice"), QStringLiteral("495"));
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("495"));
        QCOMPARE(cell(*f, 2, "Amount"), QStringLiteral("362.25"));

        save(road, *f);
        const QString page = lastSlipText(road);
        QStringList added = slipsOf(road.conn(), kBaby);
        for (const QString &s : before)
            added.removeAll(s);
        QCOMPARE(added.size(), 1);
        const db::Recordset bill = road.conn().Query(
            QStringLiteral("SELECT ItemID, Amount FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND RefNum = ?"), {kBaby, added.first()});
        QCOMPARE(bill.RecordCount(), 1);
        QCOMPARE(bill["ItemID"].text(), QStringLiteral("NU02"));
        QCOMPARE(bill["Amount"].toMoney(), db::Money::parse(QStringLiteral("495")));
        QCOMPARE(roads::rowTexts(road.conn(), QStringLiteral("SELECT RoomID FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND RefNum = ?"),
                                 {kBaby, added.first()}),
                 QStringList{QStringLiteral("NICU-16")});
        QVERIFY2(page.contains(QLatin1String("NICU-16")) && !page.contains(QLatin1String("NICU-05")), qPrintable(page));

        // moved once more, then the drops revoked: the stock comes back from the bed he lies in now
        transfer(QStringLiteral("NICU-17"));
        ui::FlexGrid &list = *f->MSHFlexList;
        int row = -1;
        const ui::ColumnTable &columns = PostedChargesList::columns();
        for (int r = 1; r < list.Rows(); ++r)
            if (columns.text(list, r, "ChargeSlip").trimmed() == added.first()
                && columns.text(list, r, "Description").contains(QLatin1String("PARACETAMOL")))
                row = r;
        QVERIFY(row > 0);
        Road::clickCell(list, row, columns.col("Description"));
        road.boxes().yes(QStringLiteral("Are you sure you want to revoke this line of charge slip ") + added.first());
        road.modals().expect("frmTransaction_UserValidation", Road::signIn(QStringLiteral("WRONG PATIENT")));
        road.boxes().ok(QStringLiteral("of charge slip ") + added.first() + QStringLiteral(" revoked."));
        QVERIFY(Road::click(*f, QStringLiteral("cmdOption_1")));
        QTRY_COMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        QCOMPARE(roads::rowTexts(road.conn(), QStringLiteral("SELECT RoomID FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND RefNum = ? "
                                                             "AND ReturnMark = 'D'"),
                                 {kBaby, added.first()}),
                 QStringList{QStringLiteral("NICU-17")});
        road.verifyClean();
    }

    // The desk discharges the baby while Post Charges stays open: Save writes nothing, takes no
    // number, and says who was discharged and when; the typed line stays.
    void refusesADischargedBaby()
    {
        Road road;
        QVERIFY(road.started());
        frmCharge *f = openPostCharges(road, kBaby);
        QVERIFY(f);
        typeRenalScan(*f, 1);

        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime discharged(now.date(), QTime(now.time().hour(), now.time().minute()));
        {
            std::unique_ptr<db::Connection> other = otherStation();
            QCOMPARE(other->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, DcrUserID = 'N002' "
                                                   "WHERE IDNum = ? AND DcrDate IS NULL"),
                                    {discharged, kBaby}),
                     1);
        }
        const QString counter = road.conn().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"))["ChargeSlip"].text();
        const QStringList before = slipsOf(road.conn(), kBaby);
        road.boxes().ok(kNamed + QStringLiteral(" was discharged at ") + QLocale::c().toString(discharged, discharged.date() == QDate::currentDate() ? QStringLiteral("hh:mm")
                                                                                                          : QStringLiteral("MM/dd/yyyy hh:mm"))
                        + QStringLiteral(". Nothing was posted; late charges go through Receivable Update."));
        QVERIFY(Road::click(*f, QStringLiteral("Command1_0")));
        QTRY_COMPARE(road.boxes().pending(), 0);
        QCOMPARE(slipsOf(road.conn(), kBaby), before);
        QCOMPARE(road.conn().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"))["ChargeSlip"].text(), counter);
        QCOMPARE(cell(*f, 1, "Item"), QStringLiteral("NU02"));
        road.verifyClean();
    }
};

NURSERY_TEST(PostChargesThirdPartyRoad)
#include "PostChargesThirdPartyRoad.moc"
