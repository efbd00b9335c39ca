// GDataWorld: the clipboard half of the fragments. A fragment travels in the program's private
// format, beside the plain text of the same selection.
#include <string>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GDataWorldClipboard.h"
#include "Platform/Clipboard.h"

bool GDataWorld::OSClipboardHasData()
{
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    return clipboard.IsAvailable() && clipboard.HasFormat(kDataWorldClipboardFormat);
}

// An unreachable clipboard shows "Clipboard Error"; a refused put shows the system's reason.
// Either way the answer is false, so that the copy is not taken for done.
bool GDataWorld::OSPutOnClipboard(const std::string& text, bool emptyFirst)
{
    return PutFormatOnClipboard(kDataWorldClipboardFormat, text, emptyFirst);
}

bool GDataWorld::OSGetFromClipboard(std::string* out)
{
    return GetFormatFromClipboard(kDataWorldClipboardFormat, out);
}
