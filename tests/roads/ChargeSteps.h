#pragma once
#include "billing/charges/entry/frmCharge.h"
#include "platform/ui/GridColumns.h"

#include <QLineEdit>
#include <QTest>

namespace roads {

// What the nurse types into the charge cell the editor stands on, then Enter. A preset text
// is removed first, with the keys she would use.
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

inline QString cell(frmCharge &f, int row, const char *key)
{
    return frmCharge::columns().text(*f.mshflexEntry, row, key);
}

} // namespace roads
