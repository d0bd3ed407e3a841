/*
 * One shared set of slots per process; reset swaps in an all-empty one.
 */
#include "shell/WindowOpeners.h"

WindowOpeners &windowOpeners()
{
    static WindowOpeners openers;
    return openers;
}

void resetWindowOpeners()
{
    windowOpeners() = WindowOpeners{};
}
