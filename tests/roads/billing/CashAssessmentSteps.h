#pragma once
// The steps of the roads through the chart's "CASH Assessment Entry".
#include "billing/cash/frmCashAssessment.h"
#include "chart/frmFinal.h"
#include "roads/Road.h"

#include <QLineEdit>
#include <QTest>

namespace roads {

// The baby's chart opened from the ward list and its "CASH Assessment Entry" pressed: the
// window, or nullptr when it did not come.
inline frmCashAssessment *openCashAssessment(Road &road, const QString &baby)
{
    frmFinal *chart = road.openChart(baby);
    if (!chart || !Road::click(*chart, QStringLiteral("cmdNextPatient_7")) || !frmCashAssessment::isLoaded())
        return nullptr;
    return &frmCashAssessment::instance();
}

// The nurse types into the editor on the current cell and presses Enter.
inline void typeInCash(frmCashAssessment &f, const QString &text)
{
    QVERIFY(!f.txtEntry->isHidden());
    f.txtEntry->selectAll();
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// The baby's "CASH Assessment Entry" opened, a line of two of the supply 20005 typed.
inline void cashAssessmentWithALine(Road &road, const QString &baby)
{
    frmCashAssessment *f = openCashAssessment(road, baby);
    QVERIFY(f);
    for (const QString &text : {"CS", "20005", "2"})
        typeInCash(*f, text);
}

} // namespace roads
