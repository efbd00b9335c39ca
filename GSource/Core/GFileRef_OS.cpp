// The file choosers of GFileRef.
#include "GSource/Core/GFileRef.h"

#include "GSource/Core/GChooserFolder.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/FileDialogs.h"
#include "Resources/StringIDs.h"

namespace {

constexpr std::size_t kMaxInitialFileName = 255;

// Cuts at the last dot: "plot.v2.txt" gives "plot.v2". Without a dot rfind gives npos and the
// whole name stays; ".txt" gives an empty name.
std::string WithoutExtension(const std::string& fileName)
{
    return fileName.substr(0, fileName.rfind('.'));
}

}  // namespace

bool GFileRef::ChooseFileToOpen(GFileRef& ref, const std::string& initialFileName)
{
    Platform::FileDialogOptions options;
    options.defaultExtension = LoadResourceString(GStringID::kDocumentExtension);
    options.filter = LoadResourceString(GStringID::kDocumentFilter);
    options.fileName = initialFileName.substr(0, kMaxInitialFileName);
    options.folder = GetChooserStartFolder();
    options.showReadOnlyBox = true;
    const Platform::FileDialogChoice choice = Platform::GetFileDialogs().ChooseFileToOpen(options);
    // A cancelled chooser leaves the caller's reference untouched, with its old path, flags and
    // stream.
    if (!choice.accepted)
        return false;
    // Has to come before the two setters, since AssignPath clears both read-only flags and would
    // wipe the choice.
    ref.AssignPath(choice.path);
    ref.SetReadOnlyChoice(choice.readOnly);
    ref.SetOpenReadOnly(choice.readOnly);
    return true;
}

bool GFileRef::ChooseFileToSave(GFileRef& ref, bool text, const std::string& proposedFileName)
{
    Platform::FileDialogOptions options;
    options.defaultExtension =
        LoadResourceString(text ? GStringID::kTextExtension : GStringID::kDocumentExtension);
    options.filter = LoadResourceString(text ? GStringID::kTextFilter : GStringID::kDocumentFilter);
    // The name without its extension: the chooser adds the one of the file kind.
    options.fileName = WithoutExtension(proposedFileName);
    // Tested after the extension is cut, so a proposal such as ".txt" also falls back to the
    // untitled name.
    if (options.fileName.empty())
        options.fileName = WithoutExtension(GetDefaultSaveFileName(text));
    options.confirmOverwrite = true;
    options.folder = GetChooserStartFolder();
    const Platform::FileDialogChoice choice = Platform::GetFileDialogs().ChooseFileToSave(options);
    if (!choice.accepted)
        return false;
    // Both read-only flags end up false and any stream on the previous path is dropped, so the
    // caller has to call Open before writing.
    ref.AssignPath(choice.path);
    return true;
}
