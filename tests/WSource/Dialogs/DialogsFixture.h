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

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/DataWorldBuilder.h"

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
    // Delivers every posted message, as the program's idle time does.
    static void DeliverPostedMessages();
};
