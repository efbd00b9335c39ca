// A fixture for the dialogs: a Qt widget application on the offscreen platform and a brain
// whose data world the test builds, with scripted message boxes. Controls are found by id.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <string>

#include "tests/support/DataWorldBuilder.h"

void EnsureDialogApplication();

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
        auto* control = owner->findChild<Widget*>(QString::number(id));
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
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

    // Draws the window into a PNG in the build's test output folder, for looking at.
    static void GrabToPng(QWidget* window, const std::string& name);

    std::vector<std::string> Shown() const { return m_Fakes.m_Boxes.ShownTexts(); }
};
