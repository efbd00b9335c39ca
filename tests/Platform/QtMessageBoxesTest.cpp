#include "Platform/Qt/QtMessageBoxes.h"

#include "GSource/Core/GMessageBoxes.h"

#include "tests/Platform/ModalDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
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

void PressKey(QWidget* receiver, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
}

void PressEscape(QMessageBox* box) { PressKey(box, Qt::Key_Escape); }

// Enter as the user presses it: to the widget that has the focus in the box.
void PressEnter(QMessageBox* box)
{
    PressKey(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Return);
}

// Something still queued when a box appears (a key typed before it, a timer's or another
// copy's request), run when the application next reads its events.
class QueuedRequest final : public QObject {
public:
    explicit QueuedRequest(std::function<void()> run) : m_Run(std::move(run))
    {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_Run();
        return true;
    }

private:
    std::function<void()> m_Run;
};

// A key the user typed before a box appeared: the window system hands it to whatever has the
// focus when the application reads it.
std::function<void()> TypedKey(int key)
{
    return [key] {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr)
            focused = QApplication::activeModalWidget();
        if (focused != nullptr)
            PressKey(focused, key);
    };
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

// A question that would erase data if answered Yes asks with No or Cancel as its default, so
// that an Enter meant for something else keeps the data.
TEST(QtMessageBoxes, EnterAnswersTheDefaultTheQuestionAsksFor)
{
    using Platform::MessageBoxDefault;
    struct Case {
        MessageBoxButtons buttons;
        MessageBoxDefault defaultButton;
        MessageBoxAnswer expected;
    };
    const Case cases[] = {
        {MessageBoxButtons::YesNo, MessageBoxDefault::YesOrOK, MessageBoxAnswer::Yes},
        {MessageBoxButtons::YesNo, MessageBoxDefault::NoOrCancel, MessageBoxAnswer::No},
        {MessageBoxButtons::YesNoCancel, MessageBoxDefault::YesOrOK, MessageBoxAnswer::Yes},
        {MessageBoxButtons::YesNoCancel, MessageBoxDefault::NoOrCancel, MessageBoxAnswer::Cancel},
        {MessageBoxButtons::OKCancel, MessageBoxDefault::YesOrOK, MessageBoxAnswer::OK},
        {MessageBoxButtons::OKCancel, MessageBoxDefault::NoOrCancel, MessageBoxAnswer::Cancel},
        {MessageBoxButtons::OK, MessageBoxDefault::NoOrCancel, MessageBoxAnswer::OK},
    };
    Platform::QtMessageBoxes boxes("Tabulix");
    for (const Case& c : cases) {
        Platform::MessageBoxRequest request = Request("Erase the column?", c.buttons);
        request.defaultButton = c.defaultButton;
        WhenModalShown<QMessageBox>(PressEnter);
        EXPECT_EQ(boxes.Show(request), c.expected)
            << static_cast<int>(c.buttons) << " " << static_cast<int>(c.defaultButton);
    }
}

// The free functions take the default for the question.
TEST(QtMessageBoxes, TheCoresQuestionsPassTheirDefaultToTheBox)
{
    Platform::QtMessageBoxes boxes("Tabulix");
    Platform::InstallMessageBoxes(&boxes);
    WhenModalShown<QMessageBox>(PressEnter);
    EXPECT_FALSE(MessageBoxYesNo("Erase the column?", GMessageBoxDefault::kNoOrCancel));
    WhenModalShown<QMessageBox>(PressEnter);
    EXPECT_TRUE(MessageBoxYesNo("Keep the column?"));
    WhenModalShown<QMessageBox>(PressEnter);
    EXPECT_FALSE(MessageBoxOKCancel(std::string("Overwrite?"), GMessageBoxDefault::kNoOrCancel));
    WhenModalShown<QMessageBox>(PressEnter);
    EXPECT_EQ(MessageBoxYesNoCancel("Discard?", GMessageBoxDefault::kNoOrCancel), 2);
    Platform::InstallMessageBoxes(nullptr);
}

// Keys typed before the box appeared were meant for what had the focus then; still queued,
// they must not answer the box unseen. Only the keys pressed once it shows answer it.
TEST(QtMessageBoxes, KeysQueuedBeforeTheBoxShowsDoNotAnswerIt)
{
    Platform::QtMessageBoxes boxes("Tabulix");
    QDialog form;
    auto* field = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    field->setFocus();
    const QueuedRequest typedBefore(TypedKey(Qt::Key_Return));
    WhenModalShown<QMessageBox>(PressEscape);
    EXPECT_EQ(boxes.Show(Request("Start another copy?", MessageBoxButtons::YesNo)),
              MessageBoxAnswer::No);

    const QueuedRequest typedBeforeAgain(TypedKey(Qt::Key_Return));
    WhenModalShown<QMessageBox>(PressEnter);
    EXPECT_EQ(boxes.Show(Request("Start another copy?", MessageBoxButtons::YesNo)),
              MessageBoxAnswer::Yes);
}

// A queued request that asks its own question while a box drops the keys queued before it
// shows that question over the box; the user's keys answer it, as they answer the box after it.
TEST(QtMessageBoxes, AQuestionAskedWhileQueuedKeysAreDroppedTakesTheUsersKeys)
{
    Platform::QtMessageBoxes boxes("Tabulix");
    bool escapeClosedTheInnerBox = false;
    MessageBoxAnswer inner = MessageBoxAnswer::Yes;
    const QueuedRequest askedMeanwhile([&] {
        WhenModalShown<QMessageBox>([&](QMessageBox* box) {
            PressEscape(box);
            escapeClosedTheInnerBox = !box->isVisible();
            if (!escapeClosedTheInnerBox)
                box->reject();  // ends the test instead of leaving the box up
        });
        inner = boxes.Show(
            Request("Open the file the other copy was given?", MessageBoxButtons::YesNo));
        WhenModalShown<QMessageBox>(PressEscape);
    });
    EXPECT_EQ(boxes.Show(Request("Erase the column?", MessageBoxButtons::YesNo)),
              MessageBoxAnswer::No);
    EXPECT_TRUE(escapeClosedTheInnerBox);
    EXPECT_EQ(inner, MessageBoxAnswer::No);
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
