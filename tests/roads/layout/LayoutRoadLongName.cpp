#include "billing/HeaderBoxes.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>

namespace {

// 59 characters as the ward list shows it: the end tells twin A from twin B.
const QString kLast = QStringLiteral("DELOS SANTOS-VILLAFUERTE Y MACAPAGAL-ARROYO JR");
const QString kFirst = QStringLiteral("BABY GIRL A");
const QString kName = kLast + QStringLiteral(", ") + kFirst;

} // namespace

// A baby with a 59-character name on the ward screen (1366 x 768; 1280 x 720 in the entry
// named so): the ward list keeps Room in view, the name cut in the middle where it must be,
// and the header boxes of Post Charges keep both ends of the name, the whole of it the tool tip.
class LayoutRoadLongName : public roads::RoadTest {
    Q_OBJECT

public:
    LayoutRoadLongName()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?, FirstName = ?, MiddleName = '' "
                                     "WHERE HospNum = 'H100001'"),
                      {kLast, kFirst});
        })
    {
    }

private slots:
    void initTestCase()
    {
        RoadTest::initTestCase();
        mdiOrMenu &main = m_road->main();
        main.showNormal();
        const QRect screen = main.screen()->availableGeometry();
        main.setGeometry(screen);
        QTRY_COMPARE(main.size(), screen.size());
    }

    void wardListKeepsRoomInView()
    {
        QCOMPARE(kName.size(), 59);
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        const ui::ColumnTable &cols = PatientListColumns();
        const int row = roads::Road::findRow(grid, QStringLiteral("126001"));
        QVERIFY(row > 0);
        QCOMPARE(cols.text(grid, row, "PatientName").trimmed(), kName);
        QTableView &view = *grid.view();
        const QModelIndex room = view.model()->index(row - 1, cols.col("RoomID") - 1);
        const QModelIndex name = view.model()->index(row - 1, cols.col("PatientName") - 1);
        QTRY_VERIFY2(view.viewport()->rect().contains(view.visualRect(room)),
                     qPrintable(QStringLiteral("Room lies at %1 of %2").arg(view.visualRect(room).right()).arg(view.viewport()->width())));
        QCOMPARE(view.horizontalScrollBar()->value(), 0);
        // cut or whole, the name is never cut at its end alone
        if (view.fontMetrics().horizontalAdvance(kName) > view.columnWidth(name.column()))
            QCOMPARE(name.data(Qt::ToolTipRole).toString().trimmed(), kName);
        QCOMPARE(view.textElideMode(), Qt::ElideMiddle);
    }

    void postChargesHeaderKeepsBothEnds()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        QWidget *charges = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            QMdiSubWindow *sub = m_road->main().mdiArea->activeSubWindow();
            charges = sub && sub->widget()->objectName() == QLatin1String("frmCharge") ? sub->widget() : nullptr;
            return charges && charges->isVisible();
        }, 30000));
        auto *box = dynamic_cast<HeaderBox *>(charges->findChild<QLineEdit *>(QStringLiteral("txtPatient")));
        QVERIFY(box);
        QTRY_COMPARE(box->text().trimmed(), kName);
        // no header box is that wide: the name is cut, keeping both ends
        const QString shown = box->shownText().trimmed();
        QVERIFY(shown != box->text().trimmed());
        QVERIFY2(shown.startsWith(QLatin1String("DELOS SANTOS")) && shown.endsWith(QLatin1String("BABY GIRL A")), qPrintable(shown));
        QCOMPARE(box->toolTip(), box->text());
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Post Charges?"));
        QVERIFY(roads::Road::click(*charges, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!charges->isVisible());
    }
};

NURSERY_TEST(LayoutRoadLongName)
#include "LayoutRoadLongName.moc"
