#pragma once
#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/Road.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace roads::shell {

// Baby `idNum`'s charge window opened from her chart, paracetamol typed on its first line;
// null (the test failed) when a step did not go.
inline frmCharge *openChargesWithParacetamol(Road &road, const QString &idNum)
{
    frmFinal *chart = road.openChart(idNum);
    if (!chart || !Road::click(*chart, QStringLiteral("cmdNextPatient_5")) || !frmCharge::isLoaded()) {
        QTest::qFail("the charge window did not open from the chart", __FILE__, __LINE__);
        return nullptr;
    }
    frmCharge &f = frmCharge::instance();
    road.leaves(QStringLiteral("frmCharge"));
    charges::typeParacetamol(road, f, 1);
    return QTest::currentTestFailed() ? nullptr : &f;
}

// What pressing Save on the charge window asks: the nurse confirms and signs in.
inline void expectSaveQuestions(Road &road)
{
    road.boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
}

inline bool pressSave(frmCharge &f)
{
    return Road::click(f, QStringLiteral("Command1_0"));
}

// The baby's charged lines: the bill's, and the stock card's of pharmacy items.
inline int chargedLines(Road &road, const QString &idNum)
{
    return road.conn()
        .Query(QStringLiteral("SELECT (SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE IDNum = ?) "
                              "+ (SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE IdNum = ?) AS n"),
               {idNum, idNum})["n"]
        .toInt32();
}

} // namespace roads::shell
