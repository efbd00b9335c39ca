// The document's operating-system half: the file-settings dialog and the frame's caption and
// recent-file list.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GFileSettings.h"
#include "GSource/Document/GMainWindow.h"
#include "Resources/StringIDs.h"

bool GDocument::OSEditFileSettings(GFileSettings& settings)
{
    return RunDialogOnCopy(&settings, [](GFileSettings& edited) {
        return GetDialogRunner().RunFileSettingsDialog(&edited);
    });
}

namespace {

// Null when the brain, the main window or the registered frame is missing, so callers must check
// it.
GOSWindow* FrameWindow()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GMainWindow* window = brain != nullptr ? brain->GetMainWindow() : nullptr;
    return window != nullptr ? window->GetOSWindow() : nullptr;
}

}  // namespace

void GDocument::SetDirty(bool dirty)
{
    m_bDirty = dirty;
    OSSetWindowTitle(dirty);
}

void GDocument::SetUserFileName(const std::string& name)
{
    // The name is stored before the call because the caption is built from m_UserFileName, not
    // from the argument.
    m_UserFileName = name;
    OSSetDocumentTitle(name);
}

void GDocument::OSSetWindowTitle(bool dirty)
{
    GOSWindow* frame = FrameWindow();
    // Without a frame, or in an undo state other than kLive, the caption is left as it stands.
    if (frame == nullptr || m_nUndoState != GUndoState::kLive)
        return;
    const std::string title = m_UserFileName.empty() ? LoadResourceString(GStringID::kUntitled)
                                                     : GetFileNameFromPath(m_UserFileName);
    // An unnamed document with changes gets the untitled text, a star, a space and the product
    // name; saved, it loses only the star.
    frame->SetCaption(title + (dirty ? "*" : "") + " " +
                      LoadResourceString(GStringID::kProductName));
}

void GDocument::OSSetDocumentTitle(const std::string& name)
{
    GOSWindow* frame = FrameWindow();
    if (frame == nullptr || m_nUndoState != GUndoState::kLive)
        return;
    // An empty name skips the recent-file list but still refreshes the caption below.
    if (!name.empty())
        frame->AddRecentFile(name);
    OSSetWindowTitle(m_bDirty);
}
