// The mouse cursor. The core picks the cursor by the resource number of the program's own
// cursor image (or the system's wait cursor, or none); the shell installs an implementation
// that maps the numbers to real cursors.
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
    // Long work: the wait cursor over every window of the program (menus, toolbar, dialogs),
    // whatever cursor a window has of its own, until EndLongWork. Calls pair up; the core's
    // guard makes one pair however long work nests.
    virtual void BeginLongWork() = 0;
    virtual void EndLongWork() = 0;
};

// The installed implementation; without one, nothing is shown.
CursorDisplay& GetCursorDisplay();
// Installs an implementation (not owned; null uninstalls) and returns the previous one.
CursorDisplay* InstallCursorDisplay(CursorDisplay* implementation);

}  // namespace Platform
