#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/requests/NurseActivityTab.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>

using Modals = testsupport::ModalScript;

namespace {

const QString kBaby = QStringLiteral("126001");

// The baby's requests of `revenue`: "item|quantity", by request number.
QStringList requests(roads::Road &road, const QString &revenue)
{
    QStringList out;
    const db::Recordset rs = road.conn().Query(QStringLiteral("SELECT ItemID, Quantity FROM STATION.tbNurseLogBook WHERE IDNum = ? AND RevenueID = ? "
                                                              "ORDER BY RequestNum"),
                                               {kBaby, revenue});
    for (const QVariantList &r : rs.rows())
        out << r[0].toString().trimmed() + u'|' + QString::number(db::val(r[1].toString()));
    return out;
}

// The chart's "&Save" of its orders: the sign-in, the requesting doctor, then whatever
// request form comes in front of the chart is closed.
void saveOrders(roads::Road &road, frmFinal &chart)
{
    road.modals()
        .expect("frmTransaction_UserValidation", roads::Road::signIn())
        .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption"))); });
    QVERIFY(roads::Road::click(*chart.sendRequests, QStringLiteral("cmdSave")));
    QCOMPARE(road.modals().pending(), 0);
    QMdiSubWindow *front = road.main().mdiArea->activeSubWindow();
    if (front && front->widget() != &chart)
        front->close();
}

// A click on the line of `list` whose text starts with `start`, as the nurse clicks it.
// The line's index, or -1 (test failed) when there is none.
int clickLine(ui::TickList &list, const QString &start)
{
    for (int i = 0; i < list.count(); ++i) {
        if (!list.itemText(i).startsWith(start))
            continue;
        list.scrollToItem(list.item(i));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(i)).center());
        return i;
    }
    QTest::qFail(qPrintable(QStringLiteral("no line %1 in %2").arg(start, list.objectName())), __FILE__, __LINE__);
    return -1;
}

} // namespace

// Exams ordered through the request windows of the chart's "Send Requests": the laboratory's
// "Search Laboratory Exams" entry typed by code, and the heart station's picker of the
// "Other Departments" list.
class ExamEntryRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    // Blood glucose monitoring by its code, three times: a letter for the quantity is refused
    // and the quantity asked again. Accept hands the row to the orders; the save writes it.
    void laboratoryEntry()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        const QStringList before = requests(*m_road, QStringLiteral("LB"));
        Modals &modals = m_road->modals();
        QStringList accepted;
        modals.expect("frmRequest", [&](QDialog &entry) {
            QCOMPARE(entry.windowTitle(), QStringLiteral("Laboratory Request Entry"));
            auto *editor = entry.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QVERIFY(editor && editor->isVisible());
            modals.expect("frmRemarks", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("Command1"))); });
            roads::Road::typeInEntry(entry, {QStringLiteral("LB020")});
            QCOMPARE(modals.pending(), 0);
            // the quantity: a letter is no number
            for (int i = 0; i < 5 && !editor->text().isEmpty(); ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            m_road->boxes().ok(QStringLiteral("A is not a quantity."));
            roads::Road::typeInEntry(entry, {QStringLiteral("A")});
            QCOMPARE(editor->text(), QStringLiteral("A")); // kept for its correction
            QCOMPARE(m_road->boxes().pending(), 0);
            for (int i = 0; i < 5 && !editor->text().isEmpty(); ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            roads::Road::typeInEntry(entry, {QStringLiteral("3")});
            auto *grid = entry.findChild<ui::FlexGrid *>(QStringLiteral("mshflexEntry"));
            accepted << grid->TextMatrix(1, 1) << grid->TextMatrix(1, 3);
            // nothing is written before the chart's save
            QCOMPARE(requests(*m_road, QStringLiteral("LB")), before);
            QVERIFY(roads::Road::click(entry, QStringLiteral("cmdOption_0")));
            QVERIFY(!entry.isVisible());
        });
        QVERIFY(roads::Road::click(*chart->sendRequests, QStringLiteral("cmdLabMore")));
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(accepted, (QStringList{QStringLiteral("LB020"), QStringLiteral("3")}));
        QCOMPARE(requests(*m_road, QStringLiteral("LB")), before);
        QVERIFY(roads::Road::findRow(*chart->mshflexOrders, QStringLiteral("LB020")) > 0);
        saveOrders(*m_road, *chart);
        QStringList added = requests(*m_road, QStringLiteral("LB"));
        for (const QString &r : before)
            added.removeOne(r);
        QCOMPARE(added, QStringList{QStringLiteral("LB020|3")});
    }

    // The heart station's picker: two exams ticked, one ticked off again, the picker closed;
    // only the one left goes to the orders and is saved.
    void otherDepartmentPicker()
    {
        frmFinal &chart = frmFinal::instance();
        const QStringList before = requests(*m_road, QStringLiteral("HS"));
        Modals &modals = m_road->modals();
        modals.expect("frmExamPicker", [&](QDialog &picker) {
            QCOMPARE(picker.windowTitle(), QStringLiteral("Heart Station Examinations"));
            auto *list = picker.findChild<ui::TickList *>(QStringLiteral("lstListHS"));
            QVERIFY(list);
            QVERIFY(m_road->tick(*list, QStringLiteral("Ecg 12 leads")));
            QVERIFY(m_road->tick(*list, QStringLiteral("2d echo")));
            // ticked off again: no remarks asked, the row leaves the orders
            QVERIFY(clickLine(*list, QStringLiteral("2d echo")) >= 0);
            QCOMPARE(modals.pending(), 0);
            QVERIFY(roads::Road::click(picker, QStringLiteral("cmdHSexit")));
            QVERIFY(!picker.isVisible());
        });
        QVERIFY(clickLine(*chart.sendRequests->lstListOthers, QStringLiteral("HEART STATION")) >= 0);
        QCOMPARE(modals.pending(), 0);
        QVERIFY(roads::Road::findRow(*chart.mshflexOrders, QStringLiteral("HS01")) > 0);
        QCOMPARE(roads::Road::findRow(*chart.mshflexOrders, QStringLiteral("HS02")), -1);
        QCOMPARE(requests(*m_road, QStringLiteral("HS")), before);
        saveOrders(*m_road, chart);
        QStringList added = requests(*m_road, QStringLiteral("HS"));
        for (const QString &r : before)
            added.removeOne(r);
        QCOMPARE(added, QStringList{QStringLiteral("HS01|1")});
    }

    // The same exam ticked again while it is pending: the nurse is told when it was asked
    // for, the line stays unticked and nothing reaches the orders.
    void pendingExamRefused()
    {
        frmFinal &chart = frmFinal::instance();
        Modals &modals = m_road->modals();
        bool ticked = true;
        modals.expect("frmExamPicker", [&](QDialog &picker) {
            auto *list = picker.findChild<ui::TickList *>(QStringLiteral("lstListHS"));
            QVERIFY(list);
            m_road->boxes().ok(QStringLiteral("and it is pending."));
            const int line = clickLine(*list, QStringLiteral("Ecg 12 leads"));
            QVERIFY(line >= 0);
            ticked = list->isTicked(line);
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(roads::Road::click(picker, QStringLiteral("cmdHSexit")));
        });
        QVERIFY(clickLine(*chart.sendRequests->lstListOthers, QStringLiteral("HEART STATION")) >= 0);
        QCOMPARE(modals.pending(), 0);
        QVERIFY(!ticked);
        QCOMPARE(roads::Road::findRow(*chart.mshflexOrders, QStringLiteral("HS01")), -1);
        QCOMPARE(requests(*m_road, QStringLiteral("HS")).count(QStringLiteral("HS01|1")), 1);
    }

    // The heart station's exam cancelled from the pending requests: signed in without a
    // reason, the nurse is asked for one and picks it from the list of cancellation remarks.
    void cancelWithAListedReason()
    {
        frmFinal &chart = frmFinal::instance();
        QVERIFY(roads::Road::choosePage(chart, 1));
        ui::FlexGrid &pending = *chart.nurseActivity->mshflexProcessed[1];
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT RequestNum FROM STATION.tbNurseLogBook WHERE IDNum = ? AND ItemID = 'HS01'"), {kBaby});
        const QString number = rs[0].text().trimmed();
        const int row = roads::Road::findRow(pending, number);
        QVERIFY(row > 0);
        QStringList listed;
        m_road->boxes().yes(QStringLiteral("Are you sure you want to revoke request ") + number);
        m_road->modals().expect("frmTransaction_UserValidation", [&](QDialog &v) {
            m_road->boxes().ok(QStringLiteral("Please enter reason of cancellation."));
            roads::Road::signIn()(v);
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(v.isVisible());
            m_road->modals().expect("frmCMRemarks", [&listed](QDialog &remarks) {
                ui::FlexGrid &list = *remarks.findChild<ui::FlexGrid *>(QStringLiteral("mshFlexCMRemarks"));
                for (int r = 1; r < list.Rows(); ++r)
                    for (int c = 0; c < list.Cols(); ++c)
                        listed << list.TextMatrix(r, c).trimmed();
                const int pick = roads::Road::findRow(list, QStringLiteral("DOUBLE ENTRY"));
                QVERIFY(pick > 0);
                roads::Road::doubleClick(list, pick, 1);
                QVERIFY(!remarks.isVisible());
            });
            QVERIFY(roads::Road::click(v, QStringLiteral("Command1")));
            QCOMPARE(v.findChild<QTextEdit *>(QStringLiteral("txtRemarks"))->toPlainText(), QStringLiteral("DOUBLE ENTRY"));
            m_road->boxes().ok(QStringLiteral("Request ") + number + QStringLiteral(" cancelled."));
            QVERIFY(roads::Road::click(v, QStringLiteral("cmdOK")));
        });
        roads::Road::doubleClick(pending, row, 1);
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY(listed.contains(QStringLiteral("WRONG PATIENT")));
        QVERIFY(!listed.contains(QStringLiteral("NO LONGER USED")));
        QVERIFY(!listed.contains(QStringLiteral("PRICE ADJUSTMENT")));
        const db::Recordset cancelled = m_road->conn().Query(
            QStringLiteral("SELECT RecordStatus, RevokeBy, RevokeRemarks FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"), {number});
        QCOMPARE(cancelled["RecordStatus"].text().trimmed(), QStringLiteral("R"));
        QCOMPARE(cancelled["RevokeBy"].text().trimmed(), QStringLiteral("N001"));
        QCOMPARE(cancelled["RevokeRemarks"].text().trimmed(), QStringLiteral("DOUBLE ENTRY"));
    }
};

NURSERY_TEST(ExamEntryRoad)
#include "ExamEntryRoad.moc"
