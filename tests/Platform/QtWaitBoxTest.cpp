// The wait box on Qt: while it shows it is modal over the program's windows with the text as
// given, its Cancel button and Escape reach the waiting work, and Hide takes it away.
#include "Platform/Qt/QtWaitBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

QProgressDialog* ShownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QProgressDialog*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

}  // namespace

TEST(QtWaitBox, ShowsModallyUntilHiddenAndItsCancelReachesTheWork)
{
    Platform::QtWaitBox waitBox;
    int cancels = 0;
    waitBox.Show("Import From TI Calculator", "<b>L1</b> please wait", [&] { ++cancels; });

    QProgressDialog* box = ShownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Import From TI Calculator");
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    auto* label = box->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "<b>L1</b> please wait");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // The Cancel button, Escape and the window's close button each reach the work.
    const std::vector<std::function<void(QProgressDialog*)>> ways = {
        [](QProgressDialog* shown) { shown->findChild<QPushButton*>()->click(); },
        [](QProgressDialog* shown) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(shown, &escape);
        },
        [](QProgressDialog* shown) { shown->close(); },
    };
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        cancels = 0;
        waitBox.Show("Import From TI Calculator", "please wait", [&] { ++cancels; });
        box = ShownBox();
        ASSERT_NE(box, nullptr);
        ways[way](box);
        EXPECT_GE(cancels, 1);
    }

    waitBox.Hide();
    EXPECT_EQ(ShownBox(), nullptr);
    waitBox.Hide();  // twice does no harm
}
