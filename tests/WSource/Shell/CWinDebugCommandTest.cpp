/*
 * Opens a modal dialog through a command, fills it in while it is open, and checks the last
 * message sent as a result.
 */
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "GSource/Core/GMessageID.h"
#include "tests/WSource/Shell/MainFrameFixture.h"

namespace {

using DebugCommandTest = MainFrameFixture;

// The hidden command 2193 opens "Debug -- SendMessage", which sends the message named in it.
TEST_F(DebugCommandTest, TheDebugCommandSendsTheMessageNamedInItsDialog)
{
    StartShell();
    // Queued before the command because Trigger returns only after the dialog closes; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Debug -- SendMessage");
        dialog->findChild<QLineEdit*>("1887")->setText("GCoreMsg::kDebugTrace");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    const std::vector<SentMessage> sent = Trigger(2193);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().m_nMessage, GCoreMsg::kDebugTrace);
}

}  // namespace
