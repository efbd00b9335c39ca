#include "Platform/Qt/QtFileDialogs.h"

#include "Platform/Qt/QtFileFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

namespace Platform {
namespace {

void Prepare(QFileDialog& dialog, const FileDialogOptions& options)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const std::string& filter : ToQtNameFilters(options.filter))
        filters << QString::fromStdString(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!options.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    if (!options.folder.empty())
        dialog.setDirectory(QString::fromStdString(options.folder));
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
    Prepare(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QCheckBox* readOnlyBox = options.showReadOnlyBox ? AddReadOnlyBox(dialog) : nullptr;
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = ChosenPath(dialog);
    choice.accepted = !choice.path.empty();
    choice.readOnly = readOnlyBox != nullptr && readOnlyBox->isChecked();
    return choice;
}

FileDialogChoice QtFileDialogs::ChooseFileToSave(const FileDialogOptions& options)
{
    QFileDialog dialog(QApplication::activeWindow());
    Prepare(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    FileDialogChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.path = ChosenPath(dialog);
    choice.accepted = !choice.path.empty();
    return choice;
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
