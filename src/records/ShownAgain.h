#pragma once
// After a save refused because another station changed what a window showed: the window takes
// what is stored now as the values its next save is weighed against, the nurse's entries left
// as she typed them, so she reads the refusal's words, mends and saves again.
#include <functional>

// Runs `read`; a failure of it is shown as the error notice.
void readShownAgain(const std::function<void()> &read);
