#include "billing/HeaderBoxes.h"
#include "billing/charges/entry/frmCharge.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/PatientSteps.h"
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

// 59 characters as the ward list shows it without a middle name.
const QString kLast = QStringLiteral("DELOS SANTOS-VILLAFUERTE Y MACAPAGAL-ARROYO JR");
const QString kFirst = QStringLiteral("BABY GIRL A");
const QString kName = kLast + QStringLiteral(", ") + kFirst;
// Twins with their mother's middle name: only the first names tell them apart, and no header
// box is wide enough for the whole name.
const QString kTwinsLast = QStringLiteral("DELOS SANTOS-VILLAFUERTE");
const QString kMiddle = QStringLiteral("MACAPAGAL-ARROYO");
const QString kTwinA = QStringLiteral("TWIN A"), kTwinB = QStringLiteral("TWIN B");
const QString kIdA = QStringLiteral("126002"), kIdB = QStringLiteral("126005");

QString twinName(const QString &first)
{
    return kTwinsLast + QStringLiteral(", ") + first + u' ' + kMiddle;
}

// The header box `txtPatient` of `window`, its name in.
HeaderBox *nameBox(QWidget &window, const QString &name)
{
    auto *box = dynamic_cast<HeaderBox *>(window.findChild<QLineEdit *>(QStringLiteral("txtPatient")));
    if (!box || !QTest::qWaitFor([&] { return box->text().simplified() == name; }, 60000))
        return nullptr;
    return box;
}

// The name cut, the baby's first name read whole in it, the whole name its tool tip.
void verifyToldApart(HeaderBox &box, const QString &first)
{
    const QString shown = box.shownText();
    QVERIFY2(shown != box.text(), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral(", ") + first), qPrintable(shown));
    QCOMPARE(box.toolTip(), box.text());
}

QWidget *activeChild(roads::Road &road, const char *className)
{
    QWidget *found = nullptr;
    (void)QTest::qWaitFor([&] {
        QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
        found = sub && sub->widget()->objectName() == QLatin1String(className) ? sub->widget() : nullptr;
        return found && found->isVisible();
    }, 30000);
    return found;
}

} // namespace

// A baby with a 59-character name on the ward screen (1366 x 768; 1280 x 720 in the entry
// named so): the ward list keeps Room in view, the name cut where it must be, and the header
// boxes of Post Charges keep the first name whole, the whole name the tool tip. Twins sharing
// their mother's middle name: the ward list, Post Charges and Receivable tell them apart.
class LayoutRoadLongName : public roads::RoadTest {
    Q_OBJECT

public:
    LayoutRoadLongName()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?, FirstName = ?, MiddleName = '' "
                                     "WHERE HospNum = 'H100001'"),
                      {kLast, kFirst});
            for (const auto &[id, first] : {std::pair{kIdA, kTwinA}, std::pair{kIdB, kTwinB}})
                c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?, FirstName = ?, MiddleName = ? "
                                         "WHERE HospNum = (SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?)"),
                          {kTwinsLast, first, kMiddle, id});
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
        // cut or whole, the first name is read whole, the whole name the tool tip when cut
        const QString shown = grid.shownText(row, cols.col("PatientName")).trimmed();
        QVERIFY2(shown.endsWith(QStringLiteral(", ") + kFirst), qPrintable(shown));
        if (shown != kName)
            QCOMPARE(name.data(Qt::ToolTipRole).toString().trimmed(), kName);
    }

    // The twins' rows of the ward list, their names cut where they must be: each first name read.
    void wardListTellsTwinsApart()
    {
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        const int col = PatientListColumns().col("PatientName");
        QStringList shown;
        for (const auto &[id, first] : {std::pair{kIdA, kTwinA}, std::pair{kIdB, kTwinB}}) {
            const int row = roads::Road::findRow(grid, id);
            QVERIFY(row > 0);
            shown << grid.shownText(row, col);
            QVERIFY2(shown.last().contains(QStringLiteral(", ") + first), qPrintable(shown.last()));
        }
        QVERIFY2(shown[0] != shown[1], qPrintable(shown.join(QStringLiteral(" / "))));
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

    void postChargesTellsTwinsApart()
    {
        QStringList shown;
        for (const auto &[id, first] : {std::pair{kIdA, kTwinA}, std::pair{kIdB, kTwinB}}) {
            frmFinal *chart = m_road->openChart(id);
            QVERIFY(chart);
            QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
            QWidget *charges = activeChild(*m_road, "frmCharge");
            QVERIFY(charges);
            HeaderBox *box = nameBox(*charges, twinName(first));
            QVERIFY(box);
            verifyToldApart(*box, first);
            if (QTest::currentTestFailed())
                return;
            shown << box->shownText();
            m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Post Charges?"));
            QVERIFY(roads::Road::click(*charges, QStringLiteral("Command1_2")));
            QTRY_VERIFY(!frmCharge::isLoaded());
        }
        QVERIFY2(shown[0] != shown[1], qPrintable(shown.join(QStringLiteral(" / "))));
    }

    void receivableTellsTwinsApart()
    {
        QVERIFY(m_road->menu("mnuRecvbles") && frmRecievable::isLoaded());
        frmRecievable &f = frmRecievable::instance();
        QStringList shown;
        for (const auto &[id, first] : {std::pair{kIdA, kTwinA}, std::pair{kIdB, kTwinB}}) {
            roads::searchReceivable(*m_road, f, id, [](frmSearchRecievable &s, int row) { roads::Road::doubleClick(*s.MSHFlexList, row, 2); });
            QTRY_COMPARE(m_road->modals().pending(), 0);
            HeaderBox *box = nameBox(f, twinName(first));
            QVERIFY(box);
            verifyToldApart(*box, first);
            if (QTest::currentTestFailed())
                return;
            shown << box->shownText();
        }
        QVERIFY2(shown[0] != shown[1], qPrintable(shown.join(QStringLiteral(" / "))));
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmRecievable::isLoaded());
    }
};

NURSERY_TEST(LayoutRoadLongName)
#include "LayoutRoadLongName.moc"
