#pragma once
#include "support/Waits.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "chart/frmFinal.h"
#include "roads/Road.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace roads {

// `text` typed into the clinical assessment's cell editor and confirmed with Enter.
inline void typeIn(frmAssessmentClinical &f, const QString &text)
{
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// The clinical assessment opened from 126003's chart; `act` runs in it, then E&xit answered Yes.
inline void inClinicalAssessment(Road &road, const std::function<void(frmAssessmentClinical &)> &act)
{
    frmFinal *chart = road.openChart(QStringLiteral("126003"));
    QVERIFY(chart);
    road.modals().expect("frmAssessmentClinical", [&](QDialog &d) {
        auto &f = static_cast<frmAssessmentClinical &>(d);
        act(f);
        road.boxes().yes(QStringLiteral("Are you sure you want to leave Clinical Assessment?"));
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    });
    QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_11")));
    QTRY_COMPARE(road.modals().pending(), 0);
}

} // namespace roads
