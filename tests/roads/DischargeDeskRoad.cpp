#include "discharge/desk/frmClearPatient.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "platform/ui/ListView.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// "&List Discharge Notices" from the main window's menu: the notice list, the clearance of
// the notice picked, and the notice poll running again however the list closes.
class DischargeNoticeRoad : public roads::RoadTest {
    Q_OBJECT

    void listThen(std::function<void(frmDischargeNotice &)> act)
    {
        m_road->modals().expect("frmDischargeNotice", [act](QDialog &d) { act(static_cast<frmDischargeNotice &>(d)); });
    }

private slots:
    void selectOpensTheClearanceOfThePickedNotice()
    {
        listThen([](frmDischargeNotice &list) {
            QVERIFY(!list.lvwRequest->isHidden());
            for (int i = 1; i <= list.lvwRequest->Count(); ++i)
                if (list.lvwRequest->subItem(i, 2) == QLatin1String("126014"))
                    list.lvwRequest->setSelectedItem(i);
            QTest::mouseClick(list.cmdSelect, Qt::LeftButton);
        });
        QString shownFor;
        m_road->modals().expect("frmClearPatient", [&shownFor](QDialog &d) {
            auto &clear = static_cast<frmClearPatient &>(d);
            shownFor = clear.txtAdmNo->text();
            QCOMPARE(clear.txtClearDate->text(), QStringLiteral("For clearing"));
            QTest::mouseClick(clear.cmdIgnore, Qt::LeftButton);
        });
        QVERIFY(m_road->menu("mnuListDischargeNotice"));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(shownFor, QStringLiteral("126014"));
        QVERIFY(m_road->main().tmrNotice->isActive());
    }

    void closeAndTheCloseBoxOpenNothingMore()
    {
        for (const bool closeBox : {false, true}) {
            const qsizetype before = m_road->modals().shown().size();
            listThen([closeBox](frmDischargeNotice &list) {
                list.lvwRequest->setSelectedItem(1);
                if (closeBox)
                    list.close();
                else
                    QTest::mouseClick(list.cmdClose, Qt::LeftButton);
            });
            QVERIFY(m_road->menu("mnuListDischargeNotice"));
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QCOMPARE(m_road->modals().shown().size(), before + 1);
            QVERIFY(m_road->main().tmrNotice->isActive());
        }
    }
};

NURSERY_TEST(DischargeNoticeRoad)
#include "DischargeDeskRoad.moc"
