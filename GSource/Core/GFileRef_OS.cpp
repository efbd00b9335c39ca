// The file choosers of GFileRef.
#include "GSource/Core/GFileRef.h"

#include "GSource/Core/GChooserFolder.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/FileDialogs.h"
#include "Resources/StringIDs.h"

namespace {

constexpr std::size_t kMaxInitialFileName = 255;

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
    if (!choice.accepted)
        return false;
    ref.AssignPath(choice.path);
    ref.SetReadOnlyChoice(choice.readOnly);
    ref.SetOpenReadOnly(choice.readOnly);
    return true;
}

bool GFileRef::ChooseFileToSave(GFileRef& ref, bool text)
{
    Platform::FileDialogOptions options;
    options.defaultExtension =
        LoadResourceString(text ? GStringID::kTextExtension : GStringID::kDocumentExtension);
    options.filter = LoadResourceString(text ? GStringID::kTextFilter : GStringID::kDocumentFilter);
    const std::string proposed = GetDefaultSaveFileName(text);
    options.fileName = proposed.substr(0, proposed.rfind('.'));
    options.confirmOverwrite = true;
    options.folder = GetChooserStartFolder();
    const Platform::FileDialogChoice choice = Platform::GetFileDialogs().ChooseFileToSave(options);
    if (!choice.accepted)
        return false;
    ref.AssignPath(choice.path);
    return true;
}
