// A fixture for the dialogs: a Qt widget application on the offscreen platform and a brain
// whose data world the test builds, with scripted message boxes. Controls are found by id.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Core/GDialogRunner.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/support/DataWorldBuilder.h"

class GColumn;

void EnsureDialogApplication();

// The dialog's control with that id; fails the test when there is none of that kind.
template <class Control>
Control* ControlOf(const QWidget& dialog, int id)
{
    auto* control = dialog.findChild<Control*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

class DialogsFixture : public DataWorldFixture {
protected:
    void SetUp() override
    {
        EnsureDialogApplication();
        DataWorldFixture::SetUp();
    }
    void TearDown() override;

    // The control of the widget's tree named by the id; fails the test when there is none.
    template <class Widget>
    static Widget* Control(const QWidget* owner, int id)
    {
        return ControlOf<Widget>(*owner, id);
    }

    // Types the text into the line edit named by the id, as a user replacing its contents.
    static void Type(const QWidget* owner, int id, const char* text)
    {
        Control<QLineEdit>(owner, id)->setText(QString::fromUtf8(text));
    }

    // The id of the widget that has (or will have, when the window is activated) the focus.
    static int FocusedID(const QWidget* window)
    {
        const QWidget* focused = window->focusWidget();
        return focused != nullptr ? focused->objectName().toInt() : 0;
    }

    // Acts on the modal dialog the call opens, once it is shown; answers the call's result.
    template <class Call>
    static auto WithModal(const std::function<void(QWidget*)>& action, Call call)
    {
        QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
        return call();
    }

    // Draws the window into a PNG in the build's test output folder, for looking at, and answers
    // the picture, for the test to say what it must show.
    static QImage GrabToPng(QWidget* window, const std::string& name);
    // How many different colours the picture has inside the rectangle: 1 for a plain area.
    static int ColoursIn(const QImage& picture, const QRect& area);
    // The visible controls of the window that carry a text or take input (labels, buttons,
    // boxes, lists), each named by its text or id, that the picture of the window does not show
    // whole: one outside the picture, or drawn as a plain area. Empty when every one is shown.
    static std::vector<std::string> ControlsNotShown(QWidget* window, const QImage& picture);

    std::vector<std::string> Shown() const { return m_Fakes.m_Boxes.ShownTexts(); }

    // Saves the document to the file and opens it again, as File > Save and File > Open do,
    // then delivers what the open posted.
    void SaveAndReopenAt(const std::filesystem::path& path);
    // A file of the test's own, for its document, removed when the test ends.
    const std::filesystem::path& DocumentPath();
    // SaveAndReopenAt the test's own file.
    void SaveAndReopen() { SaveAndReopenAt(DocumentPath()); }
    // Delivers every posted message, as the program's idle time does.
    static void DeliverPostedMessages();

    // ---- The commands as the user gives them, with the program's own dialogs ----
    // Registers the shell's dialog runner, so that a command opens the real dialog, as in the
    // program; the runner before it is put back when the test ends.
    void UseShellDialogRunner();
    // Sends the command as the main frame does, then delivers what it posted.
    static void Command(int32_t message);
    // Sends the command (with its data) as the main frame does; the modal dialog it opens is
    // changed by the steps and OK pressed, and cancelled when it stays open (OK refused). Then
    // delivers what the command posted. Answers whether OK closed the dialog.
    static bool CommandThroughDialog(int32_t message, void* data,
                                     const std::function<void(QWidget*)>& steps);
    // Data > New Calculated Column: the name typed as long and short name, the formula typed,
    // the sheet changed by the edit when one is given, and OK pressed. Answers the messages the
    // OK showed; a refused sheet is cancelled after them.
    std::vector<std::string> NewCalculatedColumn(const std::string& name,
                                                 const std::string& expression,
                                                 const std::function<void(QWidget*)>& edit = {});
    // Column Options on the column: its sheet (on the page its last edit ended on) changed by
    // the edit and OK pressed; the sheet must close.
    void EditColumnInSheet(const GColumn* column, const std::function<void(QWidget*)>& edit);
    // Column Options on the column, its formula retyped on the definition page and OK pressed.
    void RetypeFormula(const GColumn* column, const std::string& expression);

    // ---- What the table shows ----
    // The first column of the name in the data world; null when none. Looked up at each use:
    // Undo and Open put new objects in place of the old.
    GColumn* Column(const std::string& name) const;
    // The named column's cells as the table shows them; empty when there is no such column.
    std::vector<std::string> CellsShown(const std::string& name) const;
    // The named column's values, NaN for a cell without a number; empty when none.
    std::vector<double> ValuesOf(const std::string& name) const;

private:
    CWinDialogRunner m_ShellRunner;
    GDialogRunner* m_pRunnerBefore = nullptr;
    bool m_bShellRunnerUsed = false;
    std::filesystem::path m_DocumentPath;
};
