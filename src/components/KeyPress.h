#pragma once
#include "components/Component.h"

namespace components {

// Kelmora.KeyPress: the key filter of the entry boxes.
class clsKeyPress : public Component {
public:
    // The capital of a lower-case letter a-z; every other key code unchanged.
    static int AllUppers(int keyAscii) { return keyAscii >= 'a' && keyAscii <= 'z' ? keyAscii - ('a' - 'A') : keyAscii; }
    // A digit 0-9.
    static bool IsNumber(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }
};

} // namespace components
