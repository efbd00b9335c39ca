#include "GSource/Sources/GImportFileChooser.h"

#include "GSource/Core/GChooserFolder.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/FileDialogs.h"

namespace {

constexpr int kImportExtensionString = 20402;  // "txt"
constexpr int kImportFilterString = 20403;     // "Text Files (*.txt;*.TEXT;*.dat;*.csv)|..."

}  // namespace

std::string ChooseTextFileToImport()
{
    Platform::FileDialogOptions options;
    options.defaultExtension = LoadResourceString(kImportExtensionString);
    options.filter = LoadResourceString(kImportFilterString);
    options.folder = GetChooserStartFolder();
    const Platform::FileDialogChoice choice = Platform::GetFileDialogs().ChooseFileToOpen(options);
    return choice.accepted ? choice.path : std::string();
}
