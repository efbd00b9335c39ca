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

void Prepare(QFileDialog& dialog, const FileDialogOptions& options, const QString& folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const std::string& filter : ToQtNameFilters(options.filter))
        filters << QString::fromStdString(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!options.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    dialog.setDirectory(folder);
    if (!options.fileName.empty())
        dialog.selectFile(QString::fromStdString(options.fileName));
}

QCheckBox* AddReadOnlyBox(QFileDialog& dialog)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return nullptr;
    auto* box = new QCheckBox(QFileDialog::tr("Open as &read-only"), &dialog);
    box->setObjectName(QtFileDialogs::kReadOnlyBoxName);
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

std::string ChosenPath(const QFileDialog& dialog)
{
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.first().toStdString();
}

}  // namespace

FileDialogChoice QtFileDialogs::ChooseFileToOpen(const FileDialogOptions& options)
{
    QFileDialog dialog(QApplication::activeWindow());
    Prepare(dialog, options, StartFolder(options));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QCheckBox* readOnlyBox = options.showReadOnlyBox ? AddReadOnlyBox(dialog) : nullptr;
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = ChosenPath(dialog);
    choice.accepted = !choice.path.empty();
    choice.readOnly = readOnlyBox != nullptr && readOnlyBox->isChecked();
    RememberFolderOf(choice);
    return choice;
}

FileDialogChoice QtFileDialogs::ChooseFileToSave(const FileDialogOptions& options)
{
    QFileDialog dialog(QApplication::activeWindow());
    Prepare(dialog, options, StartFolder(options));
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
    if (choice.accepted)
        m_LastFolder = QFileInfo(QString::fromStdString(choice.path)).absolutePath();
}

FileDialogChoice QtFileDialogs::ChooseFolder(const std::string& title)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = ChosenPath(dialog);
    choice.accepted = !choice.path.empty();
    return choice;
}

}  // namespace Platform
