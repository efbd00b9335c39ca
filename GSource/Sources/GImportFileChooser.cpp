/*
 * Asks the user for a text file through the platform's open dialog, with the extension and filter
 * taken from the string resources and the folder from GetChooserStartFolder.
 */
#include "GSource/Sources/GImportFileChooser.h"

#include "GSource/Core/GChooserFolder.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/FileDialogs.h"
#include "Resources/StringIDs.h"

std::string ChooseTextFileToImport()
{
    Platform::FileDialogOptions options;
    options.defaultExtension = LoadResourceString(GStringID::kImportExtension);
    options.filter = LoadResourceString(GStringID::kImportFilter);
    options.folder = GetChooserStartFolder();
    const Platform::FileDialogChoice choice = Platform::GetFileDialogs().ChooseFileToOpen(options);
    return choice.accepted ? choice.path : std::string();
}
