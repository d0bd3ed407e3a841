#pragma once
#include "components/Component.h"

#include <QChar>

namespace components {

// Kelmora.KeyPress: the key filter of the entry boxes.
class clsKeyPress : public Component {
public:
    // The capital of a lower-case letter, Qt's: "ñ" gives "Ñ" as "a" gives "A"; every other
    // key code unchanged.
    static int AllUppers(int keyAscii)
    {
        if (keyAscii <= 0 || keyAscii > 0xFFFF)
            return keyAscii;
        const QChar upper = QChar(char16_t(keyAscii)).toUpper();
        return upper.unicode();
    }
    // A digit 0-9.
    static bool IsNumber(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }
};

} // namespace components
