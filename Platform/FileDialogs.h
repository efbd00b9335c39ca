// The standard file choosers.
#pragma once

#include <string>

namespace Platform {

struct FileDialogOptions {
    // Without the dot: "qz3". The save chooser adds it to a name typed without an extension;
    // the open chooser opens the file typed when it exists and tries the name with the
    // extension only when it does not.
    std::string defaultExtension;
    // Filter pairs in the form "Description|patterns|Description|patterns||", patterns
    // separated by ';' ("Text Files (*.txt)|*.txt;*.TEXT|All Files (*.*)|*.*||").
    std::string filter;
    // Proposed in the file-name field; may be empty.
    std::string fileName;
    // The folder the chooser starts in; empty: the folder of the file chosen last, at first
    // the user's documents folder (or home folder).
    std::string folder;
    // Open chooser only: show the "open as read-only" check box.
    bool showReadOnlyBox = false;
    // Save chooser only: ask before an existing file is replaced.
    bool confirmOverwrite = false;
};

struct FileDialogChoice {
    bool accepted = false;  // false when the user cancelled
    std::string path;       // the chosen file's full path
    bool readOnly = false;  // the state of the read-only check box
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual FileDialogChoice ChooseFileToOpen(const FileDialogOptions& options) = 0;
    virtual FileDialogChoice ChooseFileToSave(const FileDialogOptions& options) = 0;
    // The folder chooser with that title; the choice's path is the chosen folder. Choosers
    // that offer no folder chooser answer as if cancelled.
    virtual FileDialogChoice ChooseFolder(const std::string& /*title*/) { return {}; }
};

// The installed choosers; without them, every chooser answers as if cancelled.
FileDialogs& GetFileDialogs();
// Installs choosers (not owned; null uninstalls) and returns the previous ones.
FileDialogs* InstallFileDialogs(FileDialogs* dialogs);

}  // namespace Platform
