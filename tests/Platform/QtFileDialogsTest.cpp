#include "Platform/Qt/QtFileDialogs.h"

#include "tests/Platform/ModalDriver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Platform::FileDialogOptions;
using Platform::QtFileDialogs;

// Chooses the file as a user does: in the dialog's active window, with the focus in the name
// field, goes to the file's folder and types its name. selectFile alone writes the name only
// while the field lacks the focus, which the field takes whenever the window is activated, so a
// driver acting just after that activation would accept an empty name.
void TypeFileName(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QApplication::setActiveWindow(dialog);
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
    dialog->selectFile(path);
    name->setText(QFileInfo(path).fileName());
}

// Accepts as the dialog's Open or Save button does. A dialog that does not take the file stays
// open; it is cancelled then, so that the test fails instead of waiting for it forever.
void Accept(QFileDialog* dialog)
{
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open, choosing "
                      << dialog->selectedFiles().join(", ").toStdString();
        dialog->reject();
    }
}

class QtFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    QString existing = dir.filePath("run1.qz3");
    QtFileDialogs dialogs;
};

TEST_F(QtFileDialogsTest, OpenChooserGivesThePathAndTheReadOnlyBox)
{
    FileDialogOptions options;
    options.defaultExtension = "qz3";
    options.filter = "Tabulix 3.0 Files (*.qz3)|*.qz3*|All Files (*.*)|*.*||";
    options.folder = dir.path().toStdString();
    options.showReadOnlyBox = true;

    QStringList filters;
    QString directory;
    WhenModalShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        auto* readOnly = dialog->findChild<QCheckBox*>(QtFileDialogs::kReadOnlyBoxName);
        ASSERT_NE(readOnly, nullptr);
        readOnly->setChecked(true);
        TypeFileName(dialog, existing);
        Accept(dialog);
    });
    const Platform::FileDialogChoice choice = dialogs.ChooseFileToOpen(options);

    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.path, existing.toStdString());
    EXPECT_TRUE(choice.readOnly);
    EXPECT_EQ(filters, QStringList({"Tabulix 3.0 Files (*.qz3* *.QZ3*)", "All Files (*)"}));
    EXPECT_EQ(directory, dir.path());
}

TEST_F(QtFileDialogsTest, CancelAnswersNothingAndTheBoxIsOnlyThereWhenAsked)
{
    FileDialogOptions options;
    options.folder = dir.path().toStdString();
    bool hadBox = true;
    WhenModalShown<QFileDialog>([&](QFileDialog* dialog) {
        hadBox = dialog->findChild<QCheckBox*>(QtFileDialogs::kReadOnlyBoxName) != nullptr;
        dialog->reject();
    });
    const Platform::FileDialogChoice choice = dialogs.ChooseFileToOpen(options);
    EXPECT_FALSE(choice.accepted);
    EXPECT_TRUE(choice.path.empty());
    EXPECT_FALSE(hadBox);
}

TEST_F(QtFileDialogsTest, SaveChooserAddsTheDefaultExtensionAndProposesTheName)
{
    FileDialogOptions options;
    options.defaultExtension = "txt";
    options.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    options.fileName = "Untitled";
    options.folder = dir.path().toStdString();
    options.confirmOverwrite = true;

    QString suffix;
    bool confirms = false;
    WhenModalShown<QFileDialog>([&](QFileDialog* dialog) {
        suffix = dialog->defaultSuffix();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        Accept(dialog);
    });
    const Platform::FileDialogChoice choice = dialogs.ChooseFileToSave(options);
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.path, dir.filePath("Untitled.txt").toStdString());
    EXPECT_EQ(suffix, "txt");
    EXPECT_TRUE(confirms);
}

// Without a folder given (a new document) a chooser starts in the user's documents folder, and
// after a choice in the folder of the file chosen last; a folder given wins.
TEST_F(QtFileDialogsTest, WithoutAFolderTheChooserStartsInTheFolderUsedLast)
{
    QStringList shown;
    const auto acceptIn = [&](const QString& file) {
        WhenModalShown<QFileDialog>([&, file](QFileDialog* dialog) {
            shown << dialog->directory().absolutePath();
            TypeFileName(dialog, file);
            Accept(dialog);
        });
    };
    QTemporaryDir other;
    acceptIn(existing);
    ASSERT_TRUE(dialogs.ChooseFileToOpen({}).accepted);
    acceptIn(other.filePath("saved.qz3"));
    ASSERT_TRUE(dialogs.ChooseFileToSave({}).accepted);
    acceptIn(existing);
    ASSERT_TRUE(dialogs.ChooseFileToOpen({}).accepted);
    FileDialogOptions given;
    given.folder = dir.path().toStdString();
    acceptIn(existing);
    ASSERT_TRUE(dialogs.ChooseFileToOpen(given).accepted);
    ASSERT_EQ(shown.size(), 4);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(shown[0], QDir(documents).exists() ? documents : QDir::homePath());
    EXPECT_EQ(shown[1], dir.path());
    EXPECT_EQ(shown[2], other.path());
    EXPECT_EQ(shown[3], dir.path());
}

}  // namespace
