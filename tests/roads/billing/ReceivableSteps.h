#pragma once
// The steps of the roads through the main menu's "Receivable Update".
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/PatientSteps.h"
#include "roads/Road.h"
#include "roads/SecondStation.h"
#include "roads/charges/ChargeSteps.h"

#include <QLineEdit>
#include <QTest>

namespace roads {

// The question of the receivable's "&Save".
inline const QString kLateChargesQuestion = QStringLiteral("Please verify that the item(s) entered are true and correct.");

// "&Receivable Update" on `baby` (an admission or a "B" visit), picked from its own search, a
// line of two syringes typed: `amount` at her rate.
inline void lateChargesWithALine(Road &road, const QString &baby, const QString &amount = QStringLiteral("18"))
{
    QVERIFY(road.menu("mnuRecvbles") && frmRecievable::isLoaded());
    frmRecievable &f = frmRecievable::instance();
    searchReceivable(road, f, baby, [](frmSearchRecievable &s, int row) { Road::doubleClick(*s.MSHFlexList, row, 2); });
    QCOMPARE(f.txtId->text(), baby);
    const auto type = [&f](const QString &text) {
        f.txtEntry->selectAll();
        QTest::keyClicks(f.txtEntry, text);
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
    };
    type(QStringLiteral("CS"));
    road.modals().expect("components::frmDrugList", Road::pickSupply(QStringLiteral("SYRINGE 3CC")));
    type(QStringLiteral("SYRI"));
    type(QStringLiteral("2"));
    QCOMPARE(frmRecievable::columns().text(*f.mshflexEntry, 1, "Amount"), amount);
}

// Four vials of 10002 issued to `baby` on slip `slip` at another station, then "&Receivable
// Update" on her, picked from its own search, that line clicked in its posted list.
inline void lateLineIssuedAndPicked(Road &road, const QString &baby, const QString &slip)
{
    issueElsewhere(road, baby, QStringLiteral("10002"), slip, 4);
    QVERIFY(road.menu("mnuRecvbles") && frmRecievable::isLoaded());
    frmRecievable &f = frmRecievable::instance();
    searchReceivable(road, f, baby, [](frmSearchRecievable &s, int row) { Road::doubleClick(*s.MSHFlexList, row, 2); });
    QCOMPARE(f.txtId->text(), baby);
    charges::pickPostedLine(*f.MSHFlexList, slip);
}

} // namespace roads
