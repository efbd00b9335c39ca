/*
 * Runs the tip dialog in its real modal loop and checks what it shows and what it hands back. A
 * test fills a tips record, queues an action on a zero timer, then enters exec() directly or
 * through CWinDialogRunner. Since exec() blocks, the action has to be queued first and must close
 * the dialog itself. The text shown, the result and the record are compared after the loop has
 * ended.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinTipDlg.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

class TipDialogTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureWidgetApplication(); }

    static GTipsData ThreeTips(int32_t index)
    {
        GTipsData tips;
        tips.ShowTipsAtStartup = true;
        tips.Tips = {"first", "second", "third"};
        tips.TipToShow = index;
        return tips;
    }
    // Runs the dialog with the action done once it shows; answers its result.
    static int RunWith(CWinTipDlg& dialog, const std::function<void(CWinTipDlg&)>& action)
    {
        // The timer fires only once exec() spins the event loop. The dialog is also the context
        // object, so the call is dropped if the dialog dies first.
        QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
        return dialog.exec();
    }

    PlatformFakes m_Fakes;
};

TEST_F(TipDialogTest, PagingWrapsAtBothEnds)
{
    CWinTipDlg dialog(nullptr);
    dialog.SetTipsData(ThreeTips(0));
    std::vector<QString> shown;
    RunWith(dialog, [&shown](CWinTipDlg& d) {
        shown.push_back(d.GetShownText());
        // From index 0 a step back wraps to 2, "third"; the step forward from there wraps to 0
        // again.
        d.ShowPreviousTip();
        shown.push_back(d.GetShownText());
        d.ShowNextTip();
        shown.push_back(d.GetShownText());
        d.reject();
    });
    EXPECT_EQ(shown, (std::vector<QString>{"first", "third", "first"}));
}

TEST_F(TipDialogTest, AnIndexAtTheCountShowsTheFirstTip)
{
    CWinTipDlg dialog(nullptr);
    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    dialog.SetTipsData(ThreeTips(3));
    QString shown;
    RunWith(dialog, [&shown](CWinTipDlg& d) {
        shown = d.GetShownText();
        d.reject();
    });
    EXPECT_EQ(shown, QStringLiteral("first"));
}

TEST_F(TipDialogTest, CloseAfterTheLastTipStoresTheFirstAndTheCheckBox)
{
    CWinTipDlg dialog(nullptr);
    dialog.SetTipsData(ThreeTips(2));
    const int result = RunWith(dialog, [](CWinTipDlg& d) {
        d.findChild<QCheckBox*>(QStringLiteral("1396"))->setChecked(false);
        d.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // Closing stores the tip after the one shown: 2 + 1 reaches the count of 3 and wraps to 0.
    EXPECT_EQ(dialog.GetTipsData().TipToShow, 0);
    EXPECT_FALSE(dialog.GetTipsData().ShowTipsAtStartup);
}

TEST_F(TipDialogTest, EscapeCancelsAndTheRunnerKeepsTheRecord)
{
    GTipsData tips = ThreeTips(1);
    // Queued before the runner makes its dialog, so it runs inside that dialog's loop, when the
    // active modal widget is the dialog.
    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    CWinDialogRunner runner;
    EXPECT_FALSE(runner.RunTipsDialog(&tips));
    EXPECT_EQ(tips, ThreeTips(1));
}

TEST_F(TipDialogTest, TheRunnerTakesTheRecordBackOnClose)
{
    GTipsData tips = ThreeTips(1);
    QTimer::singleShot(0,
                       [] { static_cast<QDialog*>(QApplication::activeModalWidget())->accept(); });
    CWinDialogRunner runner;
    EXPECT_TRUE(runner.RunTipsDialog(&tips));
    // Opened at 1 and accepted, the record moves on to 2; the cancelled run above leaves it at 1.
    EXPECT_EQ(tips.TipToShow, 2);
}

TEST_F(TipDialogTest, ASecondTipDialogWhileOneIsOpenIsCancelled)
{
    // Neither Rejected (0) nor Accepted (1), so a match below proves that the inner exec()
    // returned.
    int second = -1;
    {
        // The inner block destroys this dialog before the later one is run.
        CWinTipDlg outer(nullptr);
        outer.SetTipsData(ThreeTips(0));
        RunWith(outer, [&second](CWinTipDlg& d) {
            CWinTipDlg inner(nullptr);
            inner.SetTipsData(ThreeTips(0));
            // Nothing is queued to close the inner dialog: exec() has to return by itself, or the
            // test hangs here.
            second = inner.exec();
            d.reject();
        });
    }
    EXPECT_EQ(second, QDialog::Rejected);
    // Once the first has gone, the next one opens again.
    CWinTipDlg later(nullptr);
    later.SetTipsData(ThreeTips(0));
    QString shown;
    RunWith(later, [&shown](CWinTipDlg& d) {
        shown = d.GetShownText();
        d.reject();
    });
    EXPECT_EQ(shown, QStringLiteral("first"));
}

TEST_F(TipDialogTest, ARecordWithoutTipsShowsAnEmptyText)
{
    CWinTipDlg dialog(nullptr);
    GTipsData empty;
    dialog.SetTipsData(empty);
    // A text that is not empty, so the check fails if the action never ran.
    QString shown = QStringLiteral("unset");
    RunWith(dialog, [&shown](CWinTipDlg& d) {
        d.ShowNextTip();
        d.ShowPreviousTip();
        shown = d.GetShownText();
        d.accept();
    });
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(dialog.GetTipsData().TipToShow, 0);
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1u);  // the empty record is reported
}

// The dialog fits its controls: nothing but the margin lies under the buttons, whichever tip.
TEST_F(TipDialogTest, NoEmptyStripUnderTheButtons)
{
    CWinTipDlg dialog(nullptr);
    GTipsData data = ThreeTips(0);
    // Adds 40 times 8 characters, 320 in all, making the second tip far longer than its
    // neighbours.
    for (int word = 0; word < 40; ++word)
        data.Tips[1] += "tipword ";
    dialog.SetTipsData(data);
    std::vector<int> gaps;
    RunWith(dialog, [&gaps](CWinTipDlg& shown) {
        const auto* close = shown.findChild<QPushButton*>("1");
        const int margin = shown.layout()->contentsMargins().bottom();
        for (int page = 0; page < 2; ++page) {
            QApplication::processEvents();
            // QRect::bottom() is the last row inside the rectangle, hence the 1. With height 200,
            // button bottom 190 and margin 9 the gap is 200 - 1 - 190 - 9 = 0.
            gaps.push_back(shown.height() - 1 - close->geometry().bottom() - margin);
            shown.findChild<QPushButton*>("1401")->click();  // the next tip
        }
        // Nor when the window is given another size from outside.
        for (const QSize& size : {QSize(shown.width() + 200, shown.height()),
                                  QSize(shown.width(), shown.height() + 100),
                                  QSize(shown.width() - 100, shown.height())}) {
            // The three sizes are worked out before the first resize, so each starts from the size
            // the third tip left, not from the previous one.
            shown.resize(size);
            QApplication::processEvents();
            gaps.push_back(shown.height() - 1 - close->geometry().bottom() - margin);
        }
        shown.reject();
    });
    EXPECT_EQ(gaps, (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
