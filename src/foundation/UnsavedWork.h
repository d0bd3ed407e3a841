#pragma once
// The windows that hold what the nurse typed and did not save. Every way out of the program
// asks each of them, so a window holding typed lines is never closed without a word: a window
// takes part by deriving from UnsavedWork, which lists it for as long as it lives.
#include <vector>

class UnsavedWork {
public:
    enum class AtExit {
        Nothing, // nothing unsaved, or it was saved or sent
        Dropped, // the nurse said to leave it: it goes with the window
        Kept,    // the nurse kept it (or a save failed): the program stays, all on screen
    };

    UnsavedWork();
    virtual ~UnsavedWork();
    UnsavedWork(const UnsavedWork &) = delete;
    UnsavedWork &operator=(const UnsavedWork &) = delete;

    // Before the program ends: asks the nurse about what is unsaved, naming the baby and what
    // would be lost, the window shown. Asks nothing when nothing is unsaved.
    virtual AtExit settleAtExit() = 0;
};

// The windows holding unsaved work, in the order they opened.
const std::vector<UnsavedWork *> &windowsWithUnsavedWork();

// Asks every listed window in turn; the first Kept stops (the rest are not asked). Dropped when
// any window's work is to go with the program, Nothing when none held any.
UnsavedWork::AtExit settleUnsavedWorkAtExit();
