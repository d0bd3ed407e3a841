/*
 * Runs a re-read and shows any std::exception it throws.
 */
#include "records/ShownAgain.h"
#include "foundation/ErrorNotice.h"

void readShownAgain(const std::function<void()> &read)
{
    try {
        read();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
