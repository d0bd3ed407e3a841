#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "records/returns/frmReturn.h"
#include "roads/orders/ReturnSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

using Modals = testsupport::ModalScript;

// With returns allowed at the station, the nurse starts a return of medicines from the
// chart's pharmacy menu: Enter on the empty code brings up the list of what was issued to
// the baby, and the item picked there fills the line; a quantity above the issued one is
// refused, and the window left unsent writes nothing.
class IssuedItemsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    IssuedItemsRoad()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowPostReturnMedicinesInNursery = 1"));
          })
    {
    }

private:
    int returnRequests()
    {
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseCommunicationFile WHERE IDNum = '126005'"))["n"]
            .toInt32();
    }

private slots:
    void pickedFromTheIssuedList()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126005"));
        QVERIFY(chart);
        const int before = returnRequests();
        Modals &modals = m_road->modals();
        QString picked, line;
        roads::returns::inReturnsWindow(*m_road, *chart, false, [&](QDialog &d) {
            auto &returns = static_cast<frmReturn &>(d);
            auto *editor = d.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QVERIFY(editor && editor->isVisible());
            modals.expect("components::frmIssuedItems", [&picked](QDialog &list) {
                QCOMPARE(list.windowTitle(), QStringLiteral("List of Issued Medicines"));
                auto *grid = list.findChild<ui::FlexGrid *>(QStringLiteral("grdItems"));
                QVERIFY(grid && grid->Rows() > 1);
                picked = grid->TextMatrix(1, 2).trimmed();
                roads::Road::clickCell(*grid, 1, 3);
                QVERIFY(roads::Road::click(list, QStringLiteral("cmdOK")));
            });
            // a code is not typed: it comes from the pick lists only
            QTest::keyClicks(editor, QStringLiteral("99999"));
            QCOMPARE(editor->text(), QString());
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(modals.pending(), 0);
            ui::FlexGrid &grid = *returns.flexMSEntry;
            line = frmReturn::columns(0).text(grid, 1, "Code").trimmed();
            QVERIFY(!frmReturn::columns(0).text(grid, 1, "Description").trimmed().isEmpty());
            // more returned than was issued: refused, the line keeps no quantity
            m_road->boxes().ok(QStringLiteral("Quantity returned is greater than quantity issued."));
            roads::Road::typeInEntry(d, {QStringLiteral("999")});
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(frmReturn::columns(0).text(grid, 1, "Returned").isEmpty());
        });
        QVERIFY(!picked.isEmpty());
        QCOMPARE(line, picked);
        // the return was left unsent: nothing written
        QCOMPARE(returnRequests(), before);
    }
};

NURSERY_TEST(IssuedItemsRoad)
#include "IssuedItemsRoad.moc"
