/*
 * Drives the print and page setup dialogs as a user would, then checks what reached the
 * PrintChoice, the printer and the PDF. A test first queues its user's input with
 * WhenTheDialogOpens, then calls RunForPages or RunSetup, during which the queued input fills the
 * open dialog and closes it. Widgets are found by object name, so the tests depend on those names
 * as well as on the results.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "Platform/Qt/QtPrintDialog.h"
#include "Platform/Qt/QtPrinter.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/FakePrinter.h"

namespace {

// Fills the dialog that opens next as the user would, then presses OK (or Cancel).
void WhenTheDialogOpens(std::function<void(QDialog&)> fill, bool accept)
{
    // A zero timer fires once an event loop runs, here the dialog's own, so it must be queued
    // before the dialog is run. The lambda copies fill and accept because this function has
    // returned by then.
    QTimer::singleShot(0, [fill, accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assert leaves only this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        fill(*dialog);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

template <typename Widget>
Widget* Child(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    // EXPECT, not ASSERT: a fatal gtest assert returns without a value, which a function returning
    // a pointer can't do.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// For the page setup: notes the paper it opened on, then chooses A4.
std::function<void(QDialog&)> NotePaperThenChooseA4(QString* shownFirst)
{
    // Only the pointer is copied, so the caller's string must outlive the run of the dialog.
    return [shownFirst](QDialog& shown) {
        auto* paper = Child<QComboBox>(shown, "pageSizeCombo");
        *shownFirst = paper->currentText();
        // Matching the start lets the entry carry more text after the paper's name.
        paper->setCurrentIndex(paper->findText(QStringLiteral("A4"), Qt::MatchStartsWith));
    };
}

TEST(QtPrintDialogTest, ThePDFPrinterTakesThePagesAndTheFileChosen)
{
    // Qt needs a QApplication before any widget is made.
    EnsureWidgetApplication();
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("chosen.pdf");
    Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
    Platform::QtPrintDialog dialog;
    // Starts at pages 1 to 5, so the 2 and 3 expected below can only come from the dialog.
    Platform::PrintChoice choice{true, 1, 5, {}};
    WhenTheDialogOpens(
        [&file](QDialog& shown) {
            // The range button makes the two page numbers count; OK without it keeps the caller's
            // range.
            Child<QAbstractButton>(shown, "printRange")->setChecked(true);
            Child<QSpinBox>(shown, "from")->setValue(2);
            Child<QSpinBox>(shown, "to")->setValue(3);
            Child<QLineEdit>(shown, "filename")->setText(file);
        },
        true);
    ASSERT_TRUE(dialog.RunForPages(printer, choice));
    EXPECT_EQ(choice.firstPage, 2);
    EXPECT_EQ(choice.lastPage, 3);
    // The next job writes the chosen file.
    ASSERT_TRUE(printer.Begin("Tabulix"));
    EXPECT_TRUE(printer.End());
    EXPECT_TRUE(QFileInfo::exists(file));
}

// Printing to a file offers the file the caller names, not the dialog's own default.
TEST(QtPrintDialogTest, ThePDFPrinterOffersTheFileNamedByTheCaller)
{
    EnsureWidgetApplication();
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("run1.pdf");
    Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
    Platform::QtPrintDialog dialog;
    Platform::PrintChoice choice{true, 1, 1, {}};
    choice.pdfFileName = file.toStdString();
    QString offered;
    // Only reads the name and presses OK, so the job below must write the file that was offered.
    WhenTheDialogOpens(
        [&offered](QDialog& shown) { offered = Child<QLineEdit>(shown, "filename")->text(); },
        true);
    ASSERT_TRUE(dialog.RunForPages(printer, choice));
    EXPECT_EQ(offered, file);
    ASSERT_TRUE(printer.Begin("run1"));
    EXPECT_TRUE(printer.End());
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(QtPrintDialogTest, CancelKeepsEveryPageAndOKWithoutARangePrintsThemAll)
{
    EnsureWidgetApplication();
    Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
    Platform::QtPrintDialog dialog;
    Platform::PrintChoice choice{true, 1, 4, {}};
    // Cancel returns false and leaves pages 1 to 4 as they were; the same choice then goes into
    // the second run.
    WhenTheDialogOpens([](QDialog&) {}, false);
    EXPECT_FALSE(dialog.RunForPages(printer, choice));
    EXPECT_EQ(choice.firstPage, 1);
    EXPECT_EQ(choice.lastPage, 4);

    QTemporaryDir folder;
    WhenTheDialogOpens(
        [&folder](QDialog& shown) {
            Child<QLineEdit>(shown, "filename")->setText(QDir(folder.path()).filePath("all.pdf"));
        },
        true);
    EXPECT_TRUE(dialog.RunForPages(printer, choice));
    EXPECT_EQ(choice.firstPage, 1);
    EXPECT_EQ(choice.lastPage, 4);
}

TEST(QtPrintDialogTest, PageSetupGivesTheOrientationChosen)
{
    EnsureWidgetApplication();
    Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
    Platform::QtPrintDialog dialog;
    Platform::PrintChoice choice{true, 1, 1, {}};
    // click() also emits clicked, as a real press does, where setChecked() would emit only
    // toggled.
    WhenTheDialogOpens([](QDialog& shown) { Child<QAbstractButton>(shown, "landscape")->click(); },
                       true);
    ASSERT_TRUE(dialog.RunSetup(printer, choice));
    EXPECT_FALSE(choice.portrait);
    // The printer's sheets turn with it.
    const Platform::PrinterMetrics metrics = printer.GetMetrics();
    // A portrait sheet is taller than wide, so this holds only once the sheet has turned.
    EXPECT_GT(metrics.paperWidth, metrics.paperHeight);
}

// The paper chosen in the page setup is the paper of the PDF written.
TEST(QtPrintDialogTest, PageSetupGivesThePaperThePDFIsWrittenOn)
{
    EnsureWidgetApplication();
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("a4.pdf");
    Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
    Platform::QtPrintDialog dialog;
    Platform::PrintChoice choice{true, 1, 1, {}};
    QString shownFirst;
    WhenTheDialogOpens(NotePaperThenChooseA4(&shownFirst), true);
    ASSERT_TRUE(dialog.RunSetup(printer, choice));
    // The dialog opened on the paper the printer had.
    EXPECT_TRUE(shownFirst.startsWith(QStringLiteral("Letter"))) << shownFirst.toStdString();
    const Platform::PrinterMetrics metrics = printer.GetMetrics();
    // At 600 dots an inch A4 is about 4960 wide and Letter 5100, so a printer still on Letter
    // fails here.
    EXPECT_EQ(metrics.paperWidth, QPageSize(QPageSize::A4).sizePixels(600).width());
    printer.SetOutputFileName(file.toStdString());
    ASSERT_TRUE(printer.Begin("a4"));
    EXPECT_TRUE(printer.End());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdf = written.readAll();
    // indexOf gives -1 when the key is absent, which the assert below catches before the slice is
    // taken.
    const qsizetype box = pdf.indexOf("/MediaBox");
    ASSERT_GE(box, 0);
    // A4 is 595 by 842 points.
    const QByteArray media = pdf.mid(box, 40);
    // Only the start of each number is matched, so 595 and 595.28 both pass, while Letter's 612 by
    // 792 does not.
    EXPECT_TRUE(media.contains(" 595") && media.contains(" 842")) << media.toStdString();
}

// The page setup works on any printer through its interface: it opens on the printer's paper
// and margins and gives the printer the paper and margins chosen.
TEST(QtPrintDialogTest, PageSetupOpensOnAndGivesBackThePrintersPaperAndMargins)
{
    EnsureWidgetApplication();
    FakePrinter printer;
    printer.SetPaperSizeID(QPageSize::A5);
    // Four different values, so that two sides swapped on the way would show.
    const Platform::PageMargins margins{1.0, 0.5, 0.75, 0.25};
    printer.SetMarginsInInches(margins);
    Platform::QtPrintDialog dialog;
    Platform::PrintChoice choice{true, 1, 1, {}};
    QString shownFirst;
    WhenTheDialogOpens(NotePaperThenChooseA4(&shownFirst), true);
    ASSERT_TRUE(dialog.RunSetup(printer, choice));
    EXPECT_TRUE(shownFirst.startsWith(QStringLiteral("A5"))) << shownFirst.toStdString();
    EXPECT_EQ(printer.GetPaperSizeID(), QPageSize::A4);
    // Only the paper was changed in the dialog, so the margins must come back as they went in,
    // give or take floating-point rounding.
    const Platform::PageMargins chosen = printer.GetMarginsInInches();
    EXPECT_NEAR(chosen.left, margins.left, 1e-9);
    EXPECT_NEAR(chosen.top, margins.top, 1e-9);
    EXPECT_NEAR(chosen.right, margins.right, 1e-9);
    EXPECT_NEAR(chosen.bottom, margins.bottom, 1e-9);
}

}  // namespace
