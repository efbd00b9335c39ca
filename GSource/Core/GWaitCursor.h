// The wait cursor for the lifetime of a guard, around long work: over every window of the
// program, not just the page. Guards nest: only the outermost shows the wait cursor and, when it
// ends, the ordinary pointer again, so a long operation calling another shows one wait cursor
// and restores the pointer once. Without a window system the cursor display is silent and the
// guard costs nothing.
#pragma once

class GWaitCursor {
public:
    GWaitCursor();
    ~GWaitCursor();
    GWaitCursor(const GWaitCursor&) = delete;
    GWaitCursor& operator=(const GWaitCursor&) = delete;

    // The program's ordinary pointer, shown when the outermost guard ends.
    static constexpr int kOrdinaryPointerResource = 1002;
};
