#include "Platform/Qt/QtMessageBoxes.h"

#include "GSource/Core/GMessageBoxes.h"

#include "tests/Platform/ModalDriver.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

using Platform::MessageBoxAnswer;
using Platform::MessageBoxButtons;

Platform::MessageBoxRequest Request(std::string text, MessageBoxButtons buttons,
                                    std::string caption = {})
{
    Platform::MessageBoxRequest request;
    request.text = std::move(text);
    request.buttons = buttons;
    request.caption = std::move(caption);
    return request;
}

void PressEscape(QMessageBox* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

TEST(QtMessageBoxes, EscapeAnswersCancelOrTheLastButton)
{
    struct Case {
        MessageBoxButtons buttons;
        MessageBoxAnswer expected;
    };
    const Case cases[] = {
        {MessageBoxButtons::YesNoCancel, MessageBoxAnswer::Cancel},
        {MessageBoxButtons::OKCancel, MessageBoxAnswer::Cancel},
        {MessageBoxButtons::YesNo, MessageBoxAnswer::No},
        {MessageBoxButtons::OK, MessageBoxAnswer::OK},
    };
    Platform::QtMessageBoxes boxes("Tabulix");
    for (const Case& c : cases) {
        WhenModalShown<QMessageBox>(PressEscape);
        EXPECT_EQ(boxes.Show(Request("Save changes?", c.buttons)), c.expected)
            << static_cast<int>(c.buttons);
    }
}

TEST(QtMessageBoxes, YesNoCancelClosedWithEscapeAnswersCancel)
{
    Platform::QtMessageBoxes boxes("Tabulix");
    Platform::InstallMessageBoxes(&boxes);
    WhenModalShown<QMessageBox>(PressEscape);
    EXPECT_EQ(MessageBoxYesNoCancel("Save changes to Untitled.qz3?"), 2);
    Platform::InstallMessageBoxes(nullptr);
}

TEST(QtMessageBoxes, ShowsTheTextUnderTheCaptionAndAnswersTheClickedButton)
{
    Platform::QtMessageBoxes boxes("Tabulix");
    QString caption, text;
    QStringList buttons;
    WhenModalShown<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(boxes.Show(Request("Keep \xC2\xB5s?", MessageBoxButtons::YesNoCancel)),
              MessageBoxAnswer::No);
    EXPECT_EQ(caption, "Tabulix");
    EXPECT_EQ(text, QString::fromUtf8("Keep \xC2\xB5s?"));
    EXPECT_EQ(buttons.size(), 3);

    WhenModalShown<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(boxes.Show(Request("Disk full", MessageBoxButtons::OKCancel, "Error")),
              MessageBoxAnswer::OK);
    EXPECT_EQ(caption, "Error");
}

// The texts name files and documents, which may hold anything: markup in them is shown as it
// is and never read as formatting (an image tag would make Qt load the file it names).
TEST(QtMessageBoxes, ShowsMarkupInTheTextLiterally)
{
    Platform::QtMessageBoxes boxes("Tabulix");
    const std::string text = "The file <img src=\"/dev/zero\"><b>lab</b>.qz3 cannot be opened.";
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    WhenModalShown<QMessageBox>([&](QMessageBox* box) {
        format = box->textFormat();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.Show(Request(text, MessageBoxButtons::OK));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, QString::fromStdString(text));
}

}  // namespace
