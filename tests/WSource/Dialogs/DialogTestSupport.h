// Support for the dialog tests: a Qt widget application on the offscreen platform, running a
// dialog with steps done once it shows, finding its controls by id, and a fixture with the
// platform fakes, a help viewer that shows every topic and a font catalog of our own.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>

#include "GSource/Core/GHelpTopic.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/FakeFontCatalog.h"
#include "tests/support/FakeHelpViewer.h"
#include "tests/support/PlatformFakes.h"

// Runs the dialog modally, doing the steps once it shows; answers the dialog's result. Steps
// that leave the dialog open are followed by a reject, so no test waits for a user.
template <class Dialog>
int RunWith(Dialog& dialog, const std::function<void(Dialog&)>& steps)
{
    QTimer::singleShot(0, &dialog, [&dialog, steps] {
        steps(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

// The path of the help page that ShowHelp opens for a topic, as the fake viewer records it.
std::string HelpRequestOf(GHelpTopic topic);

class DialogTest : public ::testing::Test {
protected:
    DialogTest();

    PlatformFakes m_Fakes;
    FakeHelpViewer m_Help;
    FakeFontCatalog m_Fonts{{"Tahoma", "Arial", "Courier New"}};
};
