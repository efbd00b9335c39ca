// What the program around an editor widget hands in. The editors know nothing of the view they
// lie over, of the program's own keys or of how it shows a menu: the shell gives them these.
// Each may be left empty: points then stay in the pixels of the editor's parent, only the
// desktop's standard Undo and Redo keys count, and nothing else happens.
#pragma once

#include <QKeySequence>
#include <QPoint>
#include <Qt>

#include <functional>
#include <vector>

#include "Platform/PopupMenuItem.h"

namespace Platform {

struct QtEditorSurroundings {
    // A point in the pixels of the editor's parent as a page point (the view's scrolling taken
    // off).
    std::function<QPoint(const QPoint&)> m_ToPage;
    // Whether the keys are one of the program's own Undo (Redo) keys.
    std::function<bool(const QKeySequence&)> m_IsUndoKey;
    std::function<bool(const QKeySequence&)> m_IsRedoKey;
    // Shows a menu (the owner's) at a page point and runs the command chosen.
    std::function<void(const std::vector<PopupMenuItem>&, const QPoint&)> m_ShowMenu;
    // Shows the page's own menu at a page point, as if the view had been right-clicked there
    // with the modifiers held: the single-line editor's right click when its owner has no menu.
    std::function<void(const QPoint&, Qt::KeyboardModifiers)> m_ShowPageMenu;
    // Repaints the page: the rich-text editor's text ran past the box it covers.
    std::function<void()> m_RepaintPage;
};

}  // namespace Platform
