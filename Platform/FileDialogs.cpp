/*
 * Holds the one slot through which the program reaches its file choosers; the getter and the
 * installer both go through Slot(), which builds it on first use.
 */
#include "Platform/FileDialogs.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class CancellingFileDialogs final : public FileDialogs {
public:
    // The empty choice has accepted false.
    FileDialogChoice ChooseFileToOpen(const FileDialogOptions&) override { return {}; }
    FileDialogChoice ChooseFileToSave(const FileDialogOptions&) override { return {}; }
};

ServiceSlot<FileDialogs>& Slot()
{
    static CancellingFileDialogs standIn;
    static ServiceSlot<FileDialogs> slot(standIn);
    return slot;
}

}  // namespace

FileDialogs& GetFileDialogs() { return Slot().Get(); }
FileDialogs* InstallFileDialogs(FileDialogs* dialogs) { return Slot().Install(dialogs); }

}  // namespace Platform
