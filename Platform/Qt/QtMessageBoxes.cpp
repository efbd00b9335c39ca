#include "Platform/Qt/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace Platform {
namespace {

QMessageBox::StandardButtons ButtonsOf(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::OK: return QMessageBox::Ok;
    case MessageBoxButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Enter answers Yes or OK, or, for a question that would erase data, No or Cancel.
QMessageBox::StandardButton DefaultButtonOf(const MessageBoxRequest& request)
{
    const MessageBoxButtons buttons = request.buttons;
    const bool yesNo =
        buttons == MessageBoxButtons::YesNo || buttons == MessageBoxButtons::YesNoCancel;
    if (request.defaultButton == MessageBoxDefault::NoOrCancel && buttons != MessageBoxButtons::OK)
        return buttons == MessageBoxButtons::YesNo ? QMessageBox::No : QMessageBox::Cancel;
    return yesNo ? QMessageBox::Yes : QMessageBox::Ok;
}

// Escape answers Cancel, or the last button of a box without one (No for Yes/No, OK for a
// lone OK).
QMessageBox::StandardButton EscapeButtonOf(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::OK: return QMessageBox::Ok;
    case MessageBoxButtons::YesNo: return QMessageBox::No;
    case MessageBoxButtons::OKCancel:
    case MessageBoxButtons::YesNoCancel: return QMessageBox::Cancel;
    }
    return QMessageBox::Cancel;
}

QMessageBox::Icon IconOf(const MessageBoxRequest& request)
{
    switch (request.icon) {
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::Warning: return QMessageBox::Warning;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    case MessageBoxIcon::Default: break;
    }
    const bool asks = request.buttons == MessageBoxButtons::YesNo ||
                      request.buttons == MessageBoxButtons::YesNoCancel;
    return asks ? QMessageBox::Question : QMessageBox::Warning;
}

MessageBoxAnswer AnswerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageBoxAnswer::OK;
    case QMessageBox::Yes: return MessageBoxAnswer::Yes;
    case QMessageBox::No: return MessageBoxAnswer::No;
    default: return MessageBoxAnswer::Cancel;
    }
}

// Swallows the keys and clicks that reach the application while it lives, except those for a
// window made modal meanwhile: a question that a queued request asks takes the user's input.
class UserInputSwallower final : public QObject {
public:
    UserInputSwallower() : m_pModalBefore(QApplication::activeModalWidget())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~UserInputSwallower() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return IsUserInput(event) && QApplication::activeModalWidget() == m_pModalBefore;
    }

private:
    static bool IsUserInput(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        default: return false;
        }
    }

    QPointer<QWidget> m_pModalBefore;
};

// Keys typed before a question appears were meant for what had the focus then (a dialog's
// field, a table cell); delivered later they would answer the question unseen, an Enter
// choosing its default. They are fetched from the window system now and dropped, with any
// queued clicks, so that only what the user does once the box shows answers it.
void DropQueuedUserInput()
{
    const UserInputSwallower swallower;
    QGuiApplication::sync();
}

}  // namespace

QtMessageBoxes::QtMessageBoxes(std::string applicationName)
    : m_ApplicationName(std::move(applicationName))
{}

MessageBoxAnswer QtMessageBoxes::Show(const MessageBoxRequest& request)
{
    const std::string& caption = request.caption.empty() ? m_ApplicationName : request.caption;
    QMessageBox box(IconOf(request), QString::fromStdString(caption),
                    QString::fromStdString(request.text), ButtonsOf(request.buttons),
                    QApplication::activeWindow());
    // The texts name files and documents: they are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(DefaultButtonOf(request));
    box.setEscapeButton(EscapeButtonOf(request.buttons));
    DropQueuedUserInput();
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return AnswerOf(EscapeButtonOf(request.buttons));
    return AnswerOf(box.standardButton(clicked));
}

void QtMessageBoxes::Beep() { QApplication::beep(); }

}  // namespace Platform
