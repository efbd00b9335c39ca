/*
 * Runs Qt's own file dialogs modally and turns the outcome into a FileDialogChoice, which keeps
 * its defaults when the user cancels. The open and save choosers share their preparation and the
 * remembered folder: the folder of an accepted file is where the next one starts if its options
 * name none. The folder chooser neither reads nor changes that memory.
 */
#include "Platform/Qt/QtFileDialogs.h"

#include "Platform/Qt/QtFileFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QStandardPaths>

namespace Platform {
namespace {

std::string ChosenPath(const QFileDialog& dialog)
{
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.first().toStdString();
}

// The open chooser opens the file typed when it exists. Only a name typed without an extension
// that names no file is taken with the default extension, when that file exists: the dialog's
// own default suffix would be added to every such name, so that an existing file without an
// extension could not be opened by typing its name.
class OpenChooser final : public QFileDialog {
public:
    OpenChooser(QWidget* parent, const std::string& extension)
        : QFileDialog(parent), m_Extension(QString::fromStdString(extension))
    {}

    // The dialog's own selection still holds the name as typed, so the completed path takes
    // precedence when accept() found one.
    std::string Chosen() const
    {
        return m_WithExtension.isEmpty() ? ChosenPath(*this) : m_WithExtension.toStdString();
    }

    void accept() override
    {
        // Worked out afresh at each attempt, since the dialog may refuse a name and stay open. A
        // completed name closes the dialog through QDialog, because QFileDialog::accept() would
        // check the typed name, which names no file, and refuse it.
        m_WithExtension = TypedNameWithExtension();
        if (m_WithExtension.isEmpty())
            QFileDialog::accept();
        else
            QDialog::accept();
    }

private:
    QString TypedNameWithExtension() const
    {
        const QStringList files = selectedFiles();
        if (m_Extension.isEmpty() || files.size() != 1)
            return {};
        const QFileInfo typed(files.first());
        // With the extension "txt", "notes" becomes "notes.txt" if that is a file. An existing
        // "notes" is left to the dialog, which also lets a folder's name be entered, and so is
        // "notes.old", which has a dot already.
        if (typed.exists() || typed.fileName().isEmpty() || typed.fileName().contains('.'))
            return {};
        const QFileInfo withExtension(files.first() + '.' + m_Extension);
        return withExtension.isFile() ? withExtension.absoluteFilePath() : QString();
    }

    QString m_Extension;
    QString m_WithExtension;
};

void Prepare(QFileDialog& dialog, const FileDialogOptions& options, const QString& folder)
{
    // Set first, because it makes the dialog build its own widgets; AddReadOnlyBox needs their
    // layout and so must run after Prepare.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const std::string& filter : ToQtNameFilters(options.filter))
        filters << QString::fromStdString(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // The folder goes before the file name: a name given with a full path moves the dialog to its
    // own folder, which would otherwise be overridden.
    dialog.setDirectory(folder);
    if (!options.fileName.empty())
        dialog.selectFile(QString::fromStdString(options.fileName));
}

QCheckBox* AddReadOnlyBox(QFileDialog& dialog)
{
    // If the layout is not a grid the chooser runs without the box, and the choice reports
    // readOnly as false.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return nullptr;
    auto* box = new QCheckBox(QFileDialog::tr("Open as &read-only"), &dialog);
    box->setObjectName(QtFileDialogs::kReadOnlyBoxName);
    // rowCount() is one past the last row, so the box gets a new row below the others, across the
    // full width. The dialog is its parent and deletes it.
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

}  // namespace

FileDialogChoice QtFileDialogs::ChooseFileToOpen(const FileDialogOptions& options)
{
    OpenChooser dialog(QApplication::activeWindow(), options.defaultExtension);
    Prepare(dialog, options, StartFolder(options));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QCheckBox* readOnlyBox = options.showReadOnlyBox ? AddReadOnlyBox(dialog) : nullptr;
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = dialog.Chosen();
    choice.accepted = !choice.path.empty();
    choice.readOnly = readOnlyBox != nullptr && readOnlyBox->isChecked();
    RememberFolderOf(choice);
    return choice;
}

FileDialogChoice QtFileDialogs::ChooseFileToSave(const FileDialogOptions& options)
{
    QFileDialog dialog(QApplication::activeWindow());
    Prepare(dialog, options, StartFolder(options));
    // Saving can rely on Qt's suffix, as the file need not exist: with "txt", "report" is returned
    // as "report.txt".
    if (!options.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = ChosenPath(dialog);
    choice.accepted = !choice.path.empty();
    RememberFolderOf(choice);
    return choice;
}

QString QtFileDialogs::StartFolder(const FileDialogOptions& options) const
{
    // The caller's folder wins, then the one remembered from the last accepted file, then the
    // documents folder.
    if (!options.folder.empty())
        return QString::fromStdString(options.folder);
    if (!m_LastFolder.isEmpty())
        return m_LastFolder;
    // Not every account has a documents folder; the home folder stands in for it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void QtFileDialogs::RememberFolderOf(const FileDialogChoice& choice)
{
    // A cancelled chooser leaves the memory as it was.
    if (choice.accepted)
        m_LastFolder = QFileInfo(QString::fromStdString(choice.path)).absolutePath();
}

FileDialogChoice QtFileDialogs::ChooseFolder(const std::string& title)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in Directory mode.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = ChosenPath(dialog);
    choice.accepted = !choice.path.empty();
    return choice;
}

}  // namespace Platform
