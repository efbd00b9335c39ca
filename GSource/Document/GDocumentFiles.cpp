// GDocument: saving the document to its file.
#include <ostream>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSafeFileWrite.h"
#include "GSource/Core/GUndo.h"
#include "GSource/Document/GDocument.h"

namespace {

const char* const kSourceName = "GSource/GDocumentFiles";
constexpr int kUntitledString = 20398;     // "Untitled"
constexpr int kExtensionString = 20400;    // "qz3"
constexpr int kNotWritableString = 20836;  // " is not a writable file; please choose another name."

}  // namespace

std::string GDocument::GetDisplayFileName() const
{
    const std::string name = m_FileRef.GetOpenReadOnly() ? std::string() : m_FileRef.GetFileName();
    if (!name.empty())
        return name;
    return LoadResourceString(kUntitledString) + "." + LoadResourceString(kExtensionString);
}

bool GDocument::Save()
{
    AssertCheck(m_nUndoState <= GUndoState::kSnapshot, kSourceName, __LINE__);
    const std::string path = m_FileRef.GetPath();
    if (path.empty())
        return SaveAs();
    std::string reason;
    const GSafeFileWriteResult result = WriteFileSafely(
        path, [](std::ostream& out) { SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out); },
        &reason);
    switch (result) {
    case GSafeFileWriteResult::kWritten: SetDirty(false); return true;
    case GSafeFileWriteResult::kOpenFailed:
        MessageBoxOK(GetFileNameFromPath(path) + LoadResourceString(kNotWritableString));
        m_FileRef.Clear();
        return SaveAs();
    case GSafeFileWriteResult::kWriteFailed:
    default:
        // The old file is untouched and the document stays dirty.
        MessageBoxOK(GetFileNameFromPath(path) + ": " + reason);
        return false;
    }
}

bool GDocument::SaveAs()
{
    GFileRef chosen(m_FileRef);
    if (!GFileRef::ChooseFileToSave(chosen, false))
        return false;
    m_FileRef = chosen;
    SetUserFileName(chosen.GetFileName());
    return Save();
}
