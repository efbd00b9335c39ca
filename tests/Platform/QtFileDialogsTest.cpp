#include "Platform/Qt/QtFileDialogs.h"

#include "tests/Platform/ModalDriver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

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

// Accepts as the dialog's Open or Save button does. A dialog that does not take the file says
// so in a message box and stays open; both are closed then, so that the test fails instead of
// waiting for them forever.
void Accept(QFileDialog* dialog)
{
    QTimer::singleShot(100, dialog, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        ADD_FAILURE() << "the dialog said: " << box->text().toStdString();
        box->reject();
    });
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

// The open chooser opens the file typed when it exists, whatever filter is chosen; the default
// extension is tried only for a name that names no file.
TEST_F(QtFileDialogsTest, OpenChooserOpensTheTypedFileAndTriesTheExtensionOnlyWhenItIsMissing)
{
    for (const char* name : {"docnoext", "both", "both.qz3"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString typed;
        QString filter;
        QString opened;
    };
    const QString documents = "Tabulix 3.0 Files (*.qz3* *.QZ3*)";
    const QString allFiles = "All Files (*)";
    const Case cases[] = {
        {"docnoext", documents, "docnoext"}, {"docnoext", allFiles, "docnoext"},
        {"both", documents, "both"},         {"run1", documents, "run1.qz3"},
        {"run1", allFiles, "run1.qz3"},      {"run1.qz3", allFiles, "run1.qz3"},
    };
    FileDialogOptions options;
    options.defaultExtension = "qz3";
    options.filter = "Tabulix 3.0 Files (*.qz3)|*.qz3*|All Files (*.*)|*.*||";
    options.folder = dir.path().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.typed + " with " + c.filter).toStdString());
        WhenModalShown<QFileDialog>([&](QFileDialog* dialog) {
            dialog->selectNameFilter(c.filter);
            TypeFileName(dialog, dir.filePath(c.typed));
            Accept(dialog);
        });
        const Platform::FileDialogChoice choice = dialogs.ChooseFileToOpen(options);
        EXPECT_TRUE(choice.accepted);
        EXPECT_EQ(choice.path, dir.filePath(c.opened).toStdString());
    }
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
