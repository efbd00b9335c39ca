// The open and save choosers on QFileDialog. The open chooser can carry a read-only check box,
// which needs Qt's own dialog rather than the desktop's, so both choosers use Qt's for a
// consistent look.
#pragma once

#include "Platform/FileDialogs.h"

#include <QString>

namespace Platform {

class QtFileDialogs final : public FileDialogs {
public:
    FileDialogChoice ChooseFileToOpen(const FileDialogOptions& options) override;
    FileDialogChoice ChooseFileToSave(const FileDialogOptions& options) override;
    FileDialogChoice ChooseFolder(const std::string& title) override;

    // The object name of the read-only check box, for finding it in a running chooser.
    static constexpr const char* kReadOnlyBoxName = "readOnlyBox";

private:
    // The folder a chooser with no folder given starts in.
    QString StartFolder(const FileDialogOptions& options) const;
    void RememberFolderOf(const FileDialogChoice& choice);

    QString m_LastFolder;  // of the file chosen last; empty before the first choice
};

}  // namespace Platform
