/*
 * Hooks a line edit's key presses so each passes through FilterNumberKey, which may change it in
 * place; Return is left untouched when enterPasses.
 */
#include "records/meds/AmountText.h"
#include "foundation/TextHelpers.h"
#include "platform/ui/Keys.h"

#include <QLineEdit>

void filterAmountKeys(QLineEdit *box, bool enterPasses)
{
    ui::Keys::of(box).onKeyPress([enterPasses](int &ascii) {
        if (enterPasses && ascii == ui::KeyCode::Return)
            return;
        if (ascii == ui::KeyCode::Escape) // no character: it closes the window
            return;
        qint16 k = qint16(ascii);
        FilterNumberKey(k);
        ascii = k;
    });
}
