#include "Platform/Qt/QtFileDialogs.h"

#include "tests/Platform/ModalDriver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Platform::FileDialogOptions;
using Platform::QtFileDialogs;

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
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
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
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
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
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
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
