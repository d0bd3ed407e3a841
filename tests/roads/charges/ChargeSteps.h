#pragma once
// Steps of the post-charges window that several roads take: typing a cell, reading one, the
// pharmacy line of paracetamol drops picked from the drug list, a line typed and saved, a posted
// line picked and revoked.
#include "support/Waits.h"
#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/engine/PostedChargesList.h"
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/GateTable.h"
#include "roads/Road.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace roads::charges {

// What the nurse types into the cell the editor stands on, then Enter. A preset text is
// removed first, with the keys she would use.
inline void typeCell(frmCharge &f, const QString &text, bool overPreset = false)
{
    QVERIFY2(f.txtEntry->isVisible(), "the cell editor is not shown");
    f.txtEntry->setFocus();
    if (overPreset) {
        for (int i = 0; i < 20 && !f.txtEntry->text().isEmpty(); ++i)
            QTest::keyClick(f.txtEntry, Qt::Key_Backspace);
        QVERIFY2(f.txtEntry->text().isEmpty(), "the preset text could not be removed");
    }
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

inline QString cell(frmCharge &f, int row, const char *key) { return EntryGridColumns().text(*f.mshflexEntry, row, key); }

// Paracetamol drops from the pharmacy picked from the drug list on the grid's row `row`, the
// editor then on its quantity.
inline void pickParacetamol(Road &road, frmCharge &f, int row)
{
    typeCell(f, QStringLiteral("PH"));
    road.modals().expect("components::frmDrugList", [](QDialog &d) {
        auto *grid = d.findChild<ui::FlexGrid *>(QStringLiteral("grdItems"));
        QVERIFY(grid);
        const int found = Road::findRow(*grid, QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        QVERIFY(found > 0);
        Road::clickCell(*grid, found, 1);
        QVERIFY(Road::click(d, QStringLiteral("cmdOK")));
    });
    typeCell(f, QStringLiteral("PARACETA"));
    QCOMPARE(cell(f, row, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
}

// Paracetamol drops from the pharmacy, three of them, on the grid's row `row`: 362.25.
inline void typeParacetamol(Road &road, frmCharge &f, int row)
{
    pickParacetamol(road, f, row);
    if (QTest::currentTestFailed())
        return;
    typeCell(f, QStringLiteral("3"), true);
    QCOMPARE(cell(f, row, "Amount"), QStringLiteral("362.25"));
}

// The chart's "Post Charges" on `baby`, the window left open from step to step; null when it
// did not open (the test failed).
inline frmCharge *openPostCharges(Road &road, const QString &baby)
{
    frmFinal *chart = road.openChart(baby);
    if (!chart || !Road::click(*chart, QStringLiteral("cmdNextPatient_5")))
        return nullptr;
    road.leaves(QStringLiteral("frmCharge"));
    return frmCharge::isLoaded() ? &frmCharge::instance() : nullptr;
}

// The chart's "Post Charges" on `baby`, one line of the service NU01 typed in it.
inline void postChargesWithALine(Road &road, const QString &baby)
{
    frmFinal *chart = road.openChart(baby);
    QVERIFY(chart);
    QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
    QTRY_VERIFY(frmCharge::isLoaded() && frmCharge::instance().isVisible());
    frmCharge &f = frmCharge::instance();
    QCOMPARE(f.txtId->text(), baby);
    typeCell(f, QStringLiteral("NU"));
    typeCell(f, QStringLiteral("NU01"));
    typeCell(f, QStringLiteral("1"), true);
    QVERIFY(!cell(f, 1, "Amount").isEmpty());
}

// The question answered and the nurse's sign-in, for a save that gets that far before the
// admission is weighed: scripted before the refusal that follows them.
inline void answersTheSaveOf(Road &road, const QString &question)
{
    road.boxes().yes(question);
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
}

// "&Save".
inline void saveCharges()
{
    QVERIFY(Road::click(frmCharge::instance(), QStringLiteral("Command1_0")));
}

// "Revoke" on the line picked in `window`'s posted list: the question answered Yes, the other
// station acting, the sign-in with its reason.
inline void revokePicked(Road &road, QWidget &window, const QString &slip, const ChangeNow &changeNow)
{
    road.boxes().yes(QStringLiteral("Are you sure you want to revoke this line of charge slip ") + slip);
    changeNow();
    road.modals().expect("frmTransaction_UserValidation", Road::signIn(QStringLiteral("wrong baby")));
    QVERIFY(Road::click(window, QStringLiteral("cmdOption_1")));
}

// The line of slip `slip` clicked in `list`, once it is listed.
inline void pickPostedLine(ui::FlexGrid &list, const QString &slip)
{
    int row = -1;
    QTRY_VERIFY((row = Road::findRow(list, slip)) > 0);
    Road::clickCell(list, row, PostedChargesList::columns().col("Description"));
}

} // namespace roads::charges
