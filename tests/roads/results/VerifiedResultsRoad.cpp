#include "components/requests/LabResultViewer.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// Client LUF: the blinking notice of verified results opens the window that prints them, and
// goes once nothing is left to print.
class VerifiedResultsRoad : public roads::RoadTest {
    Q_OBJECT
public:
    VerifiedResultsRoad()
        : RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'LUF'")); })
    {
    }

private:
    QToolButton &notice() const { return *m_road->main().findChild<QToolButton *>(QStringLiteral("cmdCommunication")); }
    bool noticeShown() const { return m_road->main().polls->shown(&notice())->isVisible(); }
    int prints() const { return int(QDir(m_road->printDir()).entryList(QDir::Files).size()); }

    static void chooseTab(results::frmAutoPrint &w, int tab)
    {
        QTabBar *bar = w.tabViewResults->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

private slots:
    // Print All on every tab prints each result that came and leaves the one whose result
    // has not; once it has, its print closes the window and the notice goes.
    void printAllEmptiesTheQueue()
    {
        QVERIFY(QTest::qWaitFor([&] { return noticeShown(); }, 60000));
        const int before = prints();
        bool onRegistryViewer = false;
        m_road->modals().expect("results::frmAutoPrint", [&](QDialog &d) {
            auto &w = static_cast<results::frmAutoPrint &>(d);
            onRegistryViewer = dynamic_cast<components::clsLabResultViewer *>(gLabResultViewer) != nullptr;
            QCOMPARE(w.tabViewResults->currentIndex(), 0);
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdAll")));
            QCOMPARE(w.tabViewResults->currentIndex(), 1);
            m_road->boxes().ok(QStringLiteral("XR-0111"));
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdXrayPrintAll")));
            chooseTab(w, 2);
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdPrintAllCT")));
            chooseTab(w, 3);
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdPrintAllUltra")));
            QVERIFY(!w.tabViewResults->isTabEnabled(3));
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdXrayExit")));
        });
        QVERIFY(m_road->notice(notice()));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(onRegistryViewer);
        QCOMPARE(prints() - before, 5); // two laboratory, one X-ray, one CT, one ultrasound
        QVERIFY(noticeShown()); // XR-0111 still waits for its result

        // the radiology department releases it
        m_road->conn().Execute(QStringLiteral("INSERT INTO RADIOLOGY.tbXRResult (RequestNum, IDNum, HospNum, ItemCode, TransDate, "
                                              "ResultDate, Radiologist, Interpretation) VALUES ('XR-0111', '126005', 'H100005', "
                                              "'XR003', GETDATE(), GETDATE(), 'D005', 'Lungs are clear.')"));
        m_road->modals().expect("results::frmAutoPrint", [&](QDialog &d) {
            auto &w = static_cast<results::frmAutoPrint &>(d);
            QCOMPARE(w.tabViewResults->currentIndex(), 1);
            m_road->boxes().ok(QStringLiteral("No results are available for printing."));
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdXrayPrintAll")));
        });
        QVERIFY(m_road->notice(notice()));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(prints() - before, 6);
        QTRY_VERIFY(!noticeShown()); // the poll reads in the background
    }

    // The main window's inquiry operations, on the ward list's baby: each opening shows its
    // own section only.
    void inquiryOpensEachSection()
    {
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &list = *frmSearch::instance().MSHFlexList;
        const int row = roads::Road::findRow(list, QStringLiteral("126005"));
        QVERIFY(row > 0);
        roads::Road::clickCell(list, row, 1);
        QStringList seen;
        auto look = [&](QDialog &d) {
            auto &w = static_cast<results::frmXray &>(d);
            seen << w.windowTitle() + u':' + w.mshflexXray->TextMatrix(1, 1);
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdOption_1")));
        };
        m_road->modals().expect("results::frmXray", look);
        m_road->main().UltrasoundInquiry();
        m_road->modals().expect("results::frmXray", look);
        m_road->main().CtScanInquiry();
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(seen, (QStringList{"Ultrasound Examination Inquiry:US-0033", "Ct-Scan Examination Inquiry:CT-0009"}));
    }
};

NURSERY_TEST(VerifiedResultsRoad)
#include "VerifiedResultsRoad.moc"
