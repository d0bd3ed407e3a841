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

// Save pressed on the charge window: the nurse confirms and signs in.
inline bool pressSave(Road &road, frmCharge &f)
{
    road.boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
    return Road::click(f, QStringLiteral("Command1_0"));
}

inline int billLines(Road &road, const QString &idNum)
{
    return road.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE IDNum = ?"), {idNum})["n"].toInt32();
}

} // namespace roads::shell
