// The mouse cursor. The core picks the cursor by the resource number of the program's own
// cursor image (or the system's wait cursor, or none); the shell registers an implementation
// that maps the numbers to real cursors. Without a registered one nothing is shown.
#pragma once

namespace Platform {

class CursorDisplay {
public:
    virtual ~CursorDisplay() = default;
    // Shows the program's cursor with that resource number.
    virtual void ShowCursorResource(int resourceID) = 0;
    // Shows the system's wait cursor.
    virtual void ShowWaitCursor() = 0;
    // Shows no cursor until the next one is set.
    virtual void ClearCursor() = 0;
};

// The registered implementation, or one that does nothing when none is registered.
CursorDisplay& GetCursorDisplay();
// Registers an implementation (not owned); null restores the one that does nothing.
void SetCursorDisplay(CursorDisplay* implementation);

}  // namespace Platform
