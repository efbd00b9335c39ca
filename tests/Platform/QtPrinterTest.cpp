// The PDF printer: metrics, jobs and their files.
#include "Platform/Qt/QtPrinter.h"

#include "tests/support/FakeFileDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMarginsF>
#include <QTemporaryDir>

using namespace Platform;

namespace {

int CountPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Page objects, not the page tree ("/Type /Pages").
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") +
                            bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

}  // namespace

// Until margins are chosen, a quarter inch of the paper is left free on every side, so that
// what prints near the edge (the footer) lies where any printer can print the file.
TEST(QtPrinterTest, PDFPrinterIsLetterAt600DotsInsideQuarterInchMargins)
{
    QtPrinter printer(QtPrinter::Choice::PDF);
    EXPECT_TRUE(printer.IsPDFPrinter());
    EXPECT_FALSE(printer.HasChosenMargins());
    PrinterMetrics portrait;
    portrait.dotsPerInchX = portrait.dotsPerInchY = 600;
    portrait.paperWidth = 5100;
    portrait.paperHeight = 6600;
    portrait.printableWidth = 5100 - 2 * 150;
    portrait.printableHeight = 6600 - 2 * 150;
    portrait.offsetX = portrait.offsetY = 150;
    EXPECT_EQ(printer.GetMetrics(), portrait);

    printer.SetPortrait(false);
    const PrinterMetrics landscape = printer.GetMetrics();
    EXPECT_EQ(landscape.paperWidth, 6600);
    EXPECT_EQ(landscape.printableWidth, 6600 - 300);
    EXPECT_EQ(landscape.printableHeight, 5100 - 300);
    EXPECT_EQ(landscape.offsetY, 150);
}

// Margins chosen in the page setup keep the printable area off the paper's edges, in the
// metrics the pages are laid out by and on the page the job draws on: a drawing at (0, 0)
// starts at the margins' corner.
TEST(QtPrinterTest, ChosenMarginsShrinkThePrintableAreaInBothOrientations)
{
    QTemporaryDir folder;
    QtPrinter printer(QtPrinter::Choice::PDF);
    printer.SetMarginsInInches({1.0, 0.5, 0.25, 0.75});  // left, top, right, bottom
    PrinterMetrics portrait;
    portrait.dotsPerInchX = portrait.dotsPerInchY = 600;
    portrait.paperWidth = 5100;
    portrait.paperHeight = 6600;
    portrait.printableWidth = 5100 - 600 - 150;
    portrait.printableHeight = 6600 - 300 - 450;
    portrait.offsetX = 600;
    portrait.offsetY = 300;
    EXPECT_EQ(printer.GetMetrics(), portrait);

    printer.SetOutputFileName(folder.filePath("margins.pdf").toStdString());
    ASSERT_TRUE(printer.Begin("Margins"));
    EXPECT_EQ(printer.GetCanvas()->GetSize(),
              (CanvasSize{portrait.printableWidth, portrait.printableHeight}));
    ASSERT_TRUE(printer.End());

    printer.SetPortrait(false);
    const PrinterMetrics landscape = printer.GetMetrics();
    EXPECT_EQ(landscape.paperWidth, 6600);
    EXPECT_EQ(landscape.printableWidth, 6600 - 600 - 150);
    EXPECT_EQ(landscape.printableHeight, 5100 - 300 - 450);
}

TEST(QtPrinterTest, TwoPageJobMakesTwoPageFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("job.pdf");
    QtPrinter printer(QtPrinter::Choice::PDF);
    printer.SetOutputFileName(path.toStdString());
    EXPECT_EQ(printer.GetCanvas(), nullptr);
    ASSERT_TRUE(printer.Begin("Two pages"));
    Canvas* first = printer.GetCanvas();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPrinting());
    EXPECT_EQ(first->GetSize(), (CanvasSize{5100 - 300, 6600 - 300}));
    EXPECT_EQ(first->GetPixelsPerInch(), (CanvasSize{600, 600}));
    first->Rectangle({600, 600, 1200, 1200});
    CanvasRect rect{600, 1300, 4000, 1500};
    first->DrawText("Page one", rect, DT_SINGLELINE);
    ASSERT_TRUE(printer.NewPage());
    printer.GetCanvas()->Ellipse({600, 600, 1200, 1200});
    ASSERT_TRUE(printer.End());
    EXPECT_EQ(printer.GetCanvas(), nullptr);
    EXPECT_EQ(CountPages(path), 2);
    EXPECT_FALSE(printer.NewPage());
    EXPECT_FALSE(printer.End());
}

TEST(QtPrinterTest, JobIntoMissingFolderOrWithoutFileFails)
{
    QTemporaryDir folder;
    QtPrinter printer(QtPrinter::Choice::PDF);
    EXPECT_FALSE(printer.Begin("No file"));
    printer.SetOutputFileName(folder.filePath("missing/job.pdf").toStdString());
    EXPECT_FALSE(printer.Begin("Missing folder"));
    EXPECT_EQ(printer.GetCanvas(), nullptr);
    EXPECT_FALSE(printer.End());
}

// Without a named file a PDF job asks where to go, so printing without a printer never ends
// in nothing written; cancelling the chooser prints nothing.
TEST(QtPrinterTest, JobWithoutFileAsksForOneAndCancelPrintsNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("chosen.pdf");
    FakeFileDialogs files;
    files.ExpectSave({});
    files.ExpectSave({true, path.toStdString(), false});
    QtPrinter printer(QtPrinter::Choice::PDF);
    EXPECT_FALSE(printer.Begin("Experiment"));
    ASSERT_TRUE(printer.Begin("Experiment"));
    ASSERT_TRUE(printer.End());
    EXPECT_EQ(CountPages(path), 1);
    ASSERT_EQ(files.SaveRuns().size(), 2u);
    EXPECT_EQ(files.SaveRuns()[0].fileName, "Experiment.pdf");
    EXPECT_EQ(files.SaveRuns()[0].defaultExtension, "pdf");
}

// A file named for a job (by the print dialog, where the user chose it) serves that job only:
// every later job without a printer asks again, proposing the last file and confirming an
// overwrite, so printing never replaces a file without the user's word.
TEST(QtPrinterTest, EveryLaterJobAsksForItsFileProposingTheLastOne)
{
    QTemporaryDir folder;
    const QString first = folder.filePath("first.pdf");
    const QString second = folder.filePath("second.pdf");
    FakeFileDialogs files;
    QtPrinter printer(QtPrinter::Choice::PDF);
    printer.SetOutputFileName(first.toStdString());
    ASSERT_TRUE(printer.Begin("Experiment"));
    ASSERT_TRUE(printer.End());
    EXPECT_TRUE(files.SaveRuns().empty());
    QFile written(first);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = written.readAll();
    written.close();

    files.ExpectSave({});  // the user cancels
    EXPECT_FALSE(printer.Begin("Experiment"));
    ASSERT_EQ(files.SaveRuns().size(), 1u);
    EXPECT_EQ(files.SaveRuns()[0].fileName, first.toStdString());
    EXPECT_TRUE(files.SaveRuns()[0].confirmOverwrite);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), firstBytes);
    written.close();

    files.ExpectSave({true, second.toStdString(), false});
    ASSERT_TRUE(printer.Begin("Experiment"));
    ASSERT_TRUE(printer.End());
    EXPECT_EQ(CountPages(second), 1);
    EXPECT_EQ(printer.GetLastFileName(), second.toStdString());
    files.ExpectSave({});
    EXPECT_FALSE(printer.Begin("Experiment"));
    ASSERT_EQ(files.SaveRuns().size(), 3u);
    EXPECT_EQ(files.SaveRuns()[2].fileName, second.toStdString());
}

TEST(QtPrinterTest, WithoutAnInstalledPrinterNothingPrints)
{
    Printer& missing = GetPrinter();
    EXPECT_EQ(missing.GetMetrics(), PrinterMetrics{});
    EXPECT_FALSE(missing.Begin("x"));
    EXPECT_EQ(missing.GetCanvas(), nullptr);
}
