#pragma once
// The returns window as the roads reach it: from the chart's request menu, the nurse's work in
// it, then left.
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "roads/Road.h"

#include <QDialog>
#include <QTest>
#include <functional>

namespace roads::returns {

// The demo hospital with returns allowed at the station and sent to the store as requests.
inline void sentAsRequests(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowPostReturnMedicinesInNursery = 1"));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NoDirectReturnSupplies', '1', '1')"));
}

// "Post Returned Medicines" (or, with `supplies`, "Post Returned Supplies") opened through the
// chart's pharmacy (supplies) request menu and its button 3; `act` works in the window, which
// is then closed, its question answered Yes, and the menu closed after it. Every scripted form
// shown by then.
inline void inReturnsWindow(Road &road, frmFinal &chart, bool supplies, const std::function<void(QDialog &)> &act)
{
    testsupport::ModalScript &modals = road.modals();
    modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
        modals.expect("frmReturn", [&](QDialog &returns) {
            act(returns);
            road.boxes().yes(QStringLiteral("Are you sure to leave this window?"));
            QVERIFY(Road::click(returns, QStringLiteral("cmdClose")));
        });
        QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_3")));
        QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2")));
    });
    QVERIFY(Road::click(chart, supplies ? QStringLiteral("cmdNextPatient_2") : QStringLiteral("cmdNextPatient_1")));
    QCOMPARE(modals.pending(), 0);
}

} // namespace roads::returns
