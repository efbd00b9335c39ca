#include <QApplication>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GUIRect.h"
#include "Platform/CursorDisplay.h"
#include "Platform/Qt/QtCursorDisplay.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "WSource/Shell/CWinSplash.h"
#include "tests/Platform/ModalDriver.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

using StartupTest = ShellFixture;

// A second copy made with the real desktop services uninstalls them, and with them the fakes
// they had replaced, when it goes away: the fixture's fakes are installed again.
class SecondCopyTest : public ShellFixture {
protected:
    void ReinstallShellFakes()
    {
        Platform::InstallMessageBoxes(&m_Fakes.m_Boxes);
        Platform::InstallFileDialogs(&m_Fakes.m_FileDialogs);
        Platform::InstallPreferenceStore(&m_Fakes.m_Preferences);
    }
};

// The document messages start-up sends, in order.
std::vector<int32_t> DocumentMessages(const ScriptedShellBrain& brain)
{
    std::vector<int32_t> result;
    for (int32_t message : brain.m_Received)
        if (message == GDocMsg::kFileOpen || message == GDocMsg::kFileOpenOnStartup ||
            message == GDocMsg::kFilePrintNoDialog || message == GDocMsg::kNewDefaultContent)
            result.push_back(message);
    return result;
}

TEST_F(StartupTest, WithoutADocumentStartsWithNewContentAndEndsStarted)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(Brain(), nullptr);
    EXPECT_EQ(DocumentMessages(*Brain()), std::vector<int32_t>{GDocMsg::kNewDefaultContent});
    // Once for start-up, once for the default content's graph, whose examine tools are off.
    EXPECT_EQ(Brain()->CountOf(GQZMsg::kUpdateToolbars), 2);
    EXPECT_TRUE(m_pApplication->IsStarted());
    EXPECT_TRUE(m_pApplication->GetMainFrame()->isVisible());
    EXPECT_EQ(m_pApplication->GetView()->GetPaintCount(), 1);
}

struct CommandLineCase {
    std::vector<std::string> arguments;
    int32_t openAnswer;
    std::vector<int32_t> expected;
};

TEST_F(StartupTest, TheCommandLineChoosesTheFirstDocument)
{
    const CommandLineCase cases[] = {
        {{"a.qz3"}, 0, {GDocMsg::kFileOpen}},
        {{"/p", "a.qz3"}, 0, {GDocMsg::kFileOpen, GDocMsg::kFilePrintNoDialog}},
        {{"-p", "a.qz3"}, 0, {GDocMsg::kFileOpen, GDocMsg::kFilePrintNoDialog}},
        {{"/P", "a.qz3"}, 0, {GDocMsg::kFileOpen}},
        {{"/pt", "a.qz3", "P1"}, 0, {GDocMsg::kNewDefaultContent}},
        {{"a.qz3"}, -1, {GDocMsg::kFileOpen, GDocMsg::kNewDefaultContent}},
        {{"/p", "a.qz3"}, -1, {GDocMsg::kFileOpen, GDocMsg::kNewDefaultContent}},
    };
    for (const CommandLineCase& c : cases) {
        m_pApplication.reset();
        SetUp();
        m_Answers = {{GDocMsg::kFileOpen, c.openAnswer}, {GDocMsg::kFilePrintNoDialog, 0}};
        m_Fakes.m_Boxes.Forget();
        // a.qz3 is not there: a file named on the command line that does not open because it
        // is missing is said to be so (it once started an untitled document without a word).
        if (c.openAnswer != 0)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        ASSERT_TRUE(Start(c.arguments));
        EXPECT_EQ(DocumentMessages(*Brain()), c.expected) << c.arguments.front();
        if (c.openAnswer != 0) {
            EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
                      std::vector<std::string>{
                          "The file could not be opened: a.qz3\nNo such file or directory"});
        }
        if (c.expected.front() == GDocMsg::kFileOpen) {
            EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{"a.qz3"});
        }
        EXPECT_TRUE(m_pApplication->GetMainFrame()->isVisible());
    }
}

// What opening a document leaves to compute (its calculated columns) is computed before a
// document named to print is printed: the printout once showed them empty.
TEST_F(StartupTest, ADocumentToPrintIsPrintedWithWhatItsOpeningLeftToCompute)
{
    m_Answers = {{GDocMsg::kFileOpen, 0}, {GDocMsg::kFilePrintNoDialog, 0}};
    m_Actions[GDocMsg::kFileOpen] = [] {
        PostAsyncMessage(GetApplicationBrain()->GetDocument()->GetID(), GCoreMsg::kNullMessage);
    };
    bool leftToCompute = true;
    m_Actions[GDocMsg::kFilePrintNoDialog] = [&leftToCompute] {
        leftToCompute = HasAsyncMessages();
    };
    ASSERT_TRUE(Start({"/p", "a.qz3"}));
    ASSERT_EQ(DocumentMessages(*Brain()),
              (std::vector<int32_t>{GDocMsg::kFileOpen, GDocMsg::kFilePrintNoDialog}));
    EXPECT_FALSE(leftToCompute);
}

// A document named to print is printed alike whether it was named on the command line or by
// another copy: computed, and with the view's drawing held while the job runs, so that the
// screen keeps its picture. Printed at start-up, the view went on drawing mid-job.
TEST_F(StartupTest, ADocumentNamedToPrintIsPrintedAlikeAtStartAndAtARequest)
{
    struct PrintState {
        bool leftToCompute = true;
        bool drawingHeld = false;
    };
    const auto printAndLook = [this](PrintState* state) {
        m_Answers = {{GDocMsg::kFileOpen, 0}, {GDocMsg::kFilePrintNoDialog, 0}};
        m_Actions[GDocMsg::kFileOpen] = [] {
            PostAsyncMessage(GetApplicationBrain()->GetDocument()->GetID(), GCoreMsg::kNullMessage);
        };
        m_Actions[GDocMsg::kFilePrintNoDialog] = [this, state] {
            state->leftToCompute = HasAsyncMessages();
            state->drawingHeld = m_pApplication->GetView()->IsDrawingSuspended();
        };
    };
    PrintState atStart;
    printAndLook(&atStart);
    ASSERT_TRUE(Start({"/p", "a.qz3"}));
    ASSERT_EQ(Brain()->CountOf(GDocMsg::kFilePrintNoDialog), 1);
    EXPECT_FALSE(atStart.leftToCompute);
    EXPECT_TRUE(atStart.drawingHeld);
    EXPECT_FALSE(m_pApplication->GetView()->IsDrawingSuspended());

    m_pApplication.reset();
    SetUp();
    PrintState atRequest;
    printAndLook(&atRequest);
    ASSERT_TRUE(Start());
    m_pApplication->OnRequestFromAnotherCopy(
        QDir::current().absoluteFilePath("a.qz3").toStdString(), true);
    ASSERT_TRUE(
        RunEventLoopUntil([&] { return Brain()->CountOf(GDocMsg::kFilePrintNoDialog) == 1; }));
    EXPECT_FALSE(atRequest.leftToCompute);
    EXPECT_TRUE(atRequest.drawingHeld);
    EXPECT_FALSE(m_pApplication->GetView()->IsDrawingSuspended());
}

// A document given by its absolute path, as `make run` and file managers pass it, is opened;
// its leading slash does not make it a switch.
TEST_F(StartupTest, AnAbsolutePathOnTheCommandLineIsTheDocument)
{
    for (const std::string path : {"/home/me/a.qz3", "/tmp/run.csv"}) {
        m_pApplication.reset();
        SetUp();
        m_Answers = {{GDocMsg::kFileOpen, 0}};
        ASSERT_TRUE(Start({path}));
        EXPECT_EQ(DocumentMessages(*Brain()), std::vector<int32_t>{GDocMsg::kFileOpen}) << path;
        EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{path});
    }
}

TEST_F(StartupTest, TheStartupFilePreferenceOpensWithTheStartupMessage)
{
    m_bStartupFile = true;
    m_Answers = {{GDocMsg::kFileOpenOnStartup, 0}};
    ASSERT_TRUE(Start({"a.qz3"}));
    ASSERT_TRUE(Brain()->GetStartupFile());
    EXPECT_EQ(DocumentMessages(*Brain()), std::vector<int32_t>{GDocMsg::kFileOpenOnStartup});
    EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{"a.qz3"});
}

// A file named on the command line wins over the start-up file the preferences name, and takes
// none of its read-only wish; one that does not open ends in new content, never in the start-up
// file. Without a named file (the print-to switch names none) the start-up file opens.
TEST_F(StartupTest, AFileNamedOnTheCommandLineWinsOverTheStartupFile)
{
    struct Case {
        std::vector<std::string> arguments;
        int32_t openAnswer;
        std::vector<std::string> opened;
        std::vector<bool> readOnly;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {{"a.qz3"}, 0, {"a.qz3"}, {false}, {GDocMsg::kFileOpenOnStartup}},
        {{"/p", "a.qz3"},
         0,
         {"a.qz3"},
         {false},
         {GDocMsg::kFileOpenOnStartup, GDocMsg::kFilePrintNoDialog}},
        {{"a.qz3"},
         -1,
         {"a.qz3"},
         {false},
         {GDocMsg::kFileOpenOnStartup, GDocMsg::kNewDefaultContent}},
        {{}, 0, {"startup.qz3"}, {true}, {GDocMsg::kFileOpenOnStartup}},
        {{"/pt", "a.qz3", "P1"}, 0, {"startup.qz3"}, {true}, {GDocMsg::kFileOpenOnStartup}},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.empty() ? "none" : c.arguments.back();
        m_pApplication.reset();
        SetUp();
        m_bStartupFile = true;
        m_StartupFilePath = "startup.qz3";
        m_bStartupFileReadOnly = true;
        m_Answers = {{GDocMsg::kFileOpenOnStartup, c.openAnswer}, {GDocMsg::kFilePrintNoDialog, 0}};
        m_Fakes.m_Boxes.Forget();
        if (c.openAnswer != 0)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);  // a.qz3 is missing
        ASSERT_TRUE(Start(c.arguments)) << what;
        EXPECT_EQ(Brain()->m_OpenedPaths, c.opened) << what;
        EXPECT_EQ(Brain()->m_OpenedReadOnly, c.readOnly) << what;
        EXPECT_EQ(DocumentMessages(*Brain()), c.expected) << what;
    }
}

TEST_F(StartupTest, AnUnreadableStartupFileEndsInNewContent)
{
    m_bStartupFile = true;
    m_Answers = {{GDocMsg::kFileOpenOnStartup, -1}};
    ASSERT_TRUE(Start());
    EXPECT_EQ(DocumentMessages(*Brain()),
              (std::vector<int32_t>{GDocMsg::kFileOpenOnStartup, GDocMsg::kNewDefaultContent}));
}

TEST_F(StartupTest, ARefusedSecondCopyShowsNoWindowAndRaisesTheFirst)
{
    const QString name = UniqueInstanceName();
    m_pApplication->SetInstanceName(name);
    ASSERT_TRUE(Start());
    m_pApplication->GetMainFrame()->showMinimized();

    CWinTavik second;
    second.SetInstallServices(false);
    second.SetSplashMilliseconds(0);
    second.SetInstanceName(name);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    EXPECT_FALSE(second.InitInstance({}));
    EXPECT_EQ(second.GetMainFrame(), nullptr);
    EXPECT_EQ(second.GetBrain(), nullptr);
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts()[0],
              "Tabulix is already running.  Do you want to start another copy?");
    EXPECT_TRUE(RunEventLoopUntil([&] { return !m_pApplication->GetMainFrame()->isMinimized(); }));
}

// A document opened from the file manager while the program runs: the second copy asks its
// question in a real box (it once asked before its boxes existed, so the question was never
// seen and counted as No), and on No the running copy opens the document, found from the
// second copy's working folder.
TEST_F(SecondCopyTest, ASecondCopyWithADocumentAsksAndTheRunningCopyOpensIt)
{
    const QString name = UniqueInstanceName();
    m_pApplication->SetInstanceName(name);
    m_Answers = {{GDocMsg::kFileOpen, 0}};
    ASSERT_TRUE(Start());
    m_pApplication->GetMainFrame()->showMinimized();

    QString question;
    WhenModalShown<QMessageBox>([&question](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    {
        CWinTavik second;
        second.SetSplashMilliseconds(0);
        second.SetInstanceName(name);
        EXPECT_FALSE(second.InitInstance({"lab.qz3"}));
        EXPECT_EQ(second.GetMainFrame(), nullptr);
    }
    ReinstallShellFakes();
    EXPECT_EQ(question.toStdString(),
              "Tabulix is already running.  Do you want to start another copy?");
    const std::string expected = QDir::current().absoluteFilePath("lab.qz3").toStdString();
    EXPECT_TRUE(RunEventLoopUntil([&] { return !Brain()->m_OpenedPaths.empty(); }));
    EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{expected});
    EXPECT_FALSE(m_pApplication->GetMainFrame()->isMinimized());
}

// A document printed from the file manager while the program runs: the second copy passes the
// print switch on, and the running copy opens the document and prints it without a dialog, as a
// first copy started so does; a document that does not open is not printed.
TEST_F(SecondCopyTest, ASecondCopyAsksTheRunningCopyToPrintWhatItWasToPrint)
{
    struct SecondCopyCase {
        std::vector<std::string> arguments;
        int32_t openAnswer;
        int printed;
    };
    const SecondCopyCase cases[] = {
        {{"/p", "lab.qz3"}, 0, 1}, {{"-p", "lab.qz3"}, 0, 1},  {{"lab.qz3"}, 0, 0},
        {{"/P", "lab.qz3"}, 0, 0}, {{"/p", "lab.qz3"}, -1, 0},
    };
    const std::string expected = QDir::current().absoluteFilePath("lab.qz3").toStdString();
    for (const SecondCopyCase& c : cases) {
        m_pApplication.reset();
        SetUp();
        const QString name = UniqueInstanceName();
        m_pApplication->SetInstanceName(name);
        ASSERT_TRUE(Start());
        Brain()->m_Answers = {{GDocMsg::kFileOpen, c.openAnswer}, {GDocMsg::kFilePrintNoDialog, 0}};
        const std::size_t before = Brain()->m_Received.size();
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
        if (c.openAnswer != 0)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        {
            CWinTavik second;
            second.SetInstallServices(false);
            second.SetSplashMilliseconds(0);
            second.SetInstanceName(name);
            EXPECT_FALSE(second.InitInstance(c.arguments));
        }
        ASSERT_TRUE(RunEventLoopUntil([&] { return !Brain()->m_OpenedPaths.empty(); }));
        // Whatever is still to come of the request comes in this turn of the loop.
        QCoreApplication::processEvents();
        const std::vector<int32_t> received(Brain()->m_Received.begin() + before,
                                            Brain()->m_Received.end());
        std::vector<int32_t> documentMessages;
        for (int32_t message : received)
            if (message == GDocMsg::kFileOpen || message == GDocMsg::kFilePrintNoDialog)
                documentMessages.push_back(message);
        std::vector<int32_t> wanted{GDocMsg::kFileOpen};
        if (c.printed != 0)
            wanted.push_back(GDocMsg::kFilePrintNoDialog);
        EXPECT_EQ(documentMessages, wanted) << c.arguments.front() << " " << c.openAnswer;
        EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{expected});
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), c.openAnswer != 0 ? 2u : 1u);
    }
}

// The running copy opens the file the second copy's name leads to: a name that goes up out of
// a linked folder ("link/../lab.qz3") goes up from where the link leads, as it does for every
// other program, and is not shortened to the folder that holds the link.
TEST_F(SecondCopyTest, ASecondCopysDocumentThroughALinkedFolderIsTheFileItNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path root = folder.path().toStdString();
    std::filesystem::create_directories(root / "real" / "inner");
    std::filesystem::create_directory_symlink(root / "real" / "inner", root / "link");
    std::ofstream(root / "real" / "lab.qz3") << "x";
    std::ofstream(root / "lab.qz3") << "y";

    const QString name = UniqueInstanceName();
    m_pApplication->SetInstanceName(name);
    m_Answers = {{GDocMsg::kFileOpen, 0}};
    ASSERT_TRUE(Start());
    m_Fakes.m_Boxes.Forget();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    {
        CWinTavik second;
        second.SetInstallServices(false);
        second.SetSplashMilliseconds(0);
        second.SetInstanceName(name);
        EXPECT_FALSE(second.InitInstance({(root / "link" / ".." / "lab.qz3").string()}));
    }
    ASSERT_TRUE(RunEventLoopUntil([&] { return !Brain()->m_OpenedPaths.empty(); }));
    ASSERT_EQ(Brain()->m_OpenedPaths.size(), 1u);
    EXPECT_TRUE(std::filesystem::equivalent(Brain()->m_OpenedPaths.front(),
                                            root / "real" / "lab.qz3"))
        << Brain()->m_OpenedPaths.front();
}

// Requests wait for the program to be free and then run at once, in the order they came: each
// dialog that closes lets them try, and the last one to close lets them run in the very next
// turn of the event loop, with no timer to wait for.
TEST_F(StartupTest, RequestsWaitingOnDialogsRunAsTheLastDialogCloses)
{
    m_Answers = {{GDocMsg::kFileOpen, 0}, {GDocMsg::kFilePrintNoDialog, 0}};
    ASSERT_TRUE(Start());
    const std::string first = QDir::current().absoluteFilePath("first.qz3").toStdString();
    const std::string second = QDir::current().absoluteFilePath("second.qz3").toStdString();
    m_pApplication->SetDialogActive(true);
    m_pApplication->SetDialogActive(true);
    m_pApplication->OnRequestFromAnotherCopy(first, true);
    m_pApplication->OnRequestFromAnotherCopy(second);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Brain()->m_OpenedPaths.empty());
    m_pApplication->SetDialogActive(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Brain()->m_OpenedPaths.empty()) << "a dialog is still open";

    const std::size_t before = Brain()->m_Received.size();
    m_pApplication->SetDialogActive(false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Brain()->m_OpenedPaths, (std::vector<std::string>{first, second}));
    std::vector<int32_t> documentMessages;
    for (std::size_t n = before; n < Brain()->m_Received.size(); ++n)
        if (Brain()->m_Received[n] == GDocMsg::kFileOpen ||
            Brain()->m_Received[n] == GDocMsg::kFilePrintNoDialog)
            documentMessages.push_back(Brain()->m_Received[n]);
    EXPECT_EQ(documentMessages,
              (std::vector<int32_t>{GDocMsg::kFileOpen, GDocMsg::kFilePrintNoDialog,
                                    GDocMsg::kFileOpen}));
}

// A request that comes while a command asks in a box waits for the command, not only for the
// box: the work after the box is done before the document opens, then the document opens as
// soon as the program waits for the user again.
TEST_F(StartupTest, ARequestDuringACommandRunsAfterTheCommandEnds)
{
    m_Answers = {{GDocMsg::kFileOpen, 0}, {GDocMsg::kFileSave, 0}, {GCoreMsg::kDebugTrace, 0}};
    ASSERT_TRUE(Start());
    const std::string path = QDir::current().absoluteFilePath("asked.qz3").toStdString();
    Brain()->m_Actions[GDocMsg::kFileSave] = [this, path] {
        WhenModalShown<QMessageBox>([this, path](QMessageBox* box) {
            m_pApplication->OnRequestFromAnotherCopy(path);
            QCoreApplication::processEvents();
            box->button(QMessageBox::Ok)->click();
        });
        QMessageBox question(QMessageBox::Question, "Tabulix", "Save?", QMessageBox::Ok);
        question.exec();
        // The work the command does after its box, giving the windows their turns meanwhile.
        QCoreApplication::processEvents();
        SendMessageToBrain(GCoreMsg::kDebugTrace, nullptr);
    };
    const std::size_t before = Brain()->m_Received.size();
    QTimer::singleShot(0, [] { SendMessageToBrain(GDocMsg::kFileSave, nullptr); });
    ASSERT_TRUE(RunEventLoopUntil([&] { return !Brain()->m_OpenedPaths.empty(); }));
    std::vector<int32_t> order;
    for (std::size_t n = before; n < Brain()->m_Received.size(); ++n)
        if (Brain()->m_Received[n] == GDocMsg::kFileSave ||
            Brain()->m_Received[n] == GCoreMsg::kDebugTrace ||
            Brain()->m_Received[n] == GDocMsg::kFileOpen)
            order.push_back(Brain()->m_Received[n]);
    EXPECT_EQ(order, (std::vector<int32_t>{GDocMsg::kFileSave, GCoreMsg::kDebugTrace,
                                           GDocMsg::kFileOpen}));
    EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{path});
}

// A request that comes during print preview waits until preview ends, and then runs when the
// program next waits for the user, without any further event.
TEST_F(StartupTest, ARequestWaitsForPrintPreviewToEnd)
{
    m_Answers = {{GDocMsg::kFileOpen, 0}};
    ASSERT_TRUE(Start());
    const std::string path = QDir::current().absoluteFilePath("later.qz3").toStdString();
    m_pApplication->GetMainFrame()->EnterPreviewState();
    m_pApplication->OnRequestFromAnotherCopy(path);
    bool ticked = false;
    QTimer::singleShot(50, [&ticked] { ticked = true; });
    ASSERT_TRUE(RunEventLoopUntil([&ticked] { return ticked; }));
    EXPECT_TRUE(Brain()->m_OpenedPaths.empty());
    m_pApplication->GetMainFrame()->LeavePreviewState();
    EXPECT_TRUE(RunEventLoopUntil([&] { return !Brain()->m_OpenedPaths.empty(); }));
    EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{path});
}

// A request that comes while the user is in a dialog waits until the dialog is closed; a
// document that is not there is said to be missing, as on the command line.
TEST_F(StartupTest, ARequestedDocumentWaitsForTheOpenDialogAndAMissingOneIsNamed)
{
    m_Answers = {{GDocMsg::kFileOpen, -1}};
    ASSERT_TRUE(Start());
    const std::string missing = QDir::current().absoluteFilePath("gone.qz3").toStdString();
    m_pApplication->SetDialogActive(true);
    m_pApplication->OnRequestFromAnotherCopy(missing);
    bool waited = false;
    QTimer::singleShot(400, [&waited] { waited = true; });
    ASSERT_TRUE(RunEventLoopUntil([&waited] { return waited; }));
    EXPECT_TRUE(Brain()->m_OpenedPaths.empty());

    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_pApplication->SetDialogActive(false);
    EXPECT_TRUE(RunEventLoopUntil([&] { return !Brain()->m_OpenedPaths.empty(); }));
    EXPECT_EQ(Brain()->m_OpenedPaths, std::vector<std::string>{missing});
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The file could not be opened: " + missing +
                                       "\nNo such file or directory"});
}

// A document to print that the real core did not open is not printed: a text file whose
// import was declined at start-up once printed an empty page and left no default content; a
// request from another copy that the user cancelled at the save question printed the
// document on screen.
TEST_F(StartupTest, ADocumentToPrintThatWasNotOpenedIsNotPrinted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string text = folder.filePath("numbers.txt").toStdString();
    std::ofstream(text) << "1\t2\n3\t4\n";
    m_Answers = {{GDocMsg::kFilePrintNoDialog, 0}};  // the real core does the rest
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);  // not imported as text
    ASSERT_TRUE(Start({"/p", text}));
    EXPECT_EQ(DocumentMessages(*Brain()),
              (std::vector<int32_t>{GDocMsg::kFileOpen, GDocMsg::kNewDefaultContent}));
    EXPECT_EQ(Brain()->GetDataWorld()->GetNumChildren(), 1);  // the default content
    EXPECT_EQ(Brain()->GetCurrentPage()->GetAllGraphs().size(), 1u);

    const std::string document = folder.filePath("lab.qz3").toStdString();
    {
        std::ofstream out(document);
        SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
    }
    Brain()->GetDocument()->SetDirty(true);
    const std::size_t before = Brain()->m_Received.size();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);  // keep the changes
    m_pApplication->OnRequestFromAnotherCopy(document, true);
    ASSERT_TRUE(RunEventLoopUntil([&] { return Brain()->m_OpenedPaths.size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(Brain()->m_Received.begin() + static_cast<std::ptrdiff_t>(before),
                         Brain()->m_Received.end(), GDocMsg::kFilePrintNoDialog),
              0);
    EXPECT_TRUE(Brain()->GetDocument()->IsDirty());
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 2u);
}

// A named document the system cannot look up is named once, with the system's reason: a path
// too long for it, a file standing where a folder should. It was also said to be missing, in a
// second box.
TEST_F(StartupTest, ADocumentThatCannotBeLookedUpIsNamedOnceWithTheReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.filePath("plain.qz3").toStdString();
    std::ofstream(file) << "text";
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/" + std::string(5000, 'a') + ".qz3", "File name too long"},
        {file + "/inner.qz3", "Not a directory"},
    };
    for (const auto& [path, reason] : cases) {
        m_pApplication.reset();
        SetUp();
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        ASSERT_TRUE(Start({path}));
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
                  std::vector<std::string>{"The file could not be opened: " + path + "\n" +
                                           reason});
        EXPECT_EQ(DocumentMessages(*Brain()),
                  (std::vector<int32_t>{GDocMsg::kFileOpen, GDocMsg::kNewDefaultContent}));
    }
}

TEST_F(StartupTest, AStaleSocketDoesNotCountAsARunningCopy)
{
    // A socket name that nobody answers on is taken over without a question.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
}

TEST_F(StartupTest, AnAsynchronousMessageIsDeliveredAtIdle)
{
    ASSERT_TRUE(Start());
    const std::size_t before = Brain()->m_Received.size();
    PostAsyncMessage(Brain()->GetID(), GCoreMsg::kDebugTrace);
    // Idle work runs when the loop is about to wait, which processEvents alone never does.
    EXPECT_TRUE(RunEventLoopUntil([] { return !HasAsyncMessages(); }));
    EXPECT_GT(Brain()->m_Received.size(), before);
}

TEST_F(StartupTest, AFailedAsynchronousDeliveryIsTracedAndTheQueueGoesOn)
{
    m_Answers = {{GViewMsg::kMouseMove, -1}};
    ASSERT_TRUE(Start());
    PostAsyncMessage(0, GViewMsg::kMouseMove);
    PostAsyncMessage(0, GCoreMsg::kDebugTrace);
    // Idle work runs when the loop is about to wait, which processEvents alone never does.
    EXPECT_TRUE(RunEventLoopUntil([] { return !HasAsyncMessages(); }));
    EXPECT_EQ(Brain()->CountOf(GCoreMsg::kDebugTrace), 1);
    EXPECT_NE(std::find(m_Fakes.m_DebugOutput.begin(), m_Fakes.m_DebugOutput.end(),
                        "Error delivering async message!"),
              m_Fakes.m_DebugOutput.end());
}

}  // namespace

namespace {

// The started program, grabbed from the offscreen screen: the view shows the current page in
// its colour (named colour 8) and a filled rectangle on it in the rectangle's colour.
TEST_F(StartupTest, TheMainWindowShowsTheCurrentPage)
{
    ASSERT_TRUE(Start());
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    page->DeleteAllChildren();  // the default table and graph cover the page's corner
    const GRGBColor yellow = GDrawing::GetNamedColor(8);
    page->SetPageColor(yellow);
    auto* rectangle = new GUIRect(GObjectTypeCode::kPageRectangle, page);
    rectangle->SetBounds(GDoubleRect(1.0, 1.0, 3.0, 2.0));
    const GRGBColor fill = GDrawing::GetNamedColor(2);
    rectangle->SetContentColor(fill);
    rectangle->SetContentTransparent(false);
    page->AddChild(rectangle);
    m_pApplication->GetView()->InvalidateAll();
    QApplication::processEvents();
    CWinMainFrame* frame = m_pApplication->GetMainFrame();
    const QImage window = frame->grab().toImage();
    if (const char* keep = std::getenv("TABULIX_KEEP_GRAB"))
        window.save(QString::fromLocal8Bit(keep));
    ASSERT_FALSE(window.isNull());
    QWidget* viewport = m_pApplication->GetView()->viewport();
    EXPECT_EQ(window.pixelColor(viewport->mapTo(frame, QPoint(20, 20))), QColor(255, 255, 0));
    const GRect pixels = GDrawing::ToScreenPixelRect(rectangle->GetBounds());
    const QPoint centre((pixels.left + pixels.right) / 2, (pixels.top + pixels.bottom) / 2);
    EXPECT_EQ(window.pixelColor(viewport->mapTo(frame, centre)),
              QColor(fill.red / 257, fill.green / 257, fill.blue / 257));
    // Not one colour: the frame's edge is drawn around the page.
    EXPECT_NE(window.pixelColor(0, 0), QColor(255, 255, 0));
}

}  // namespace

namespace {

// The real core, with its default preferences (a start-up file that is not there, tips on).
TEST_F(StartupTest, TheRealCoreStartsWithOnePage)
{
    m_pApplication->SetBrainFactory({});
    ScriptedDialogRunner dialogs;
    ASSERT_TRUE(Start());
    GApplicationBrain* brain = m_pApplication->GetBrain();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->GetDocument()->GetNumPages(), 1);
    EXPECT_NE(brain->GetCurrentPage(), nullptr);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty()) << m_Fakes.m_Boxes.ShownTexts().front();
}

}  // namespace

namespace {

// The window system maximises and exposes the main window after show returns; the first page
// is laid out for the size the window then has, the same as a new document in that window.
TEST_F(StartupTest, TheFirstPageIsLaidOutForTheShownWindow)
{
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const QSize viewport = m_pApplication->GetView()->viewport()->size();
    const GRect pagePixels = GDrawing::ToScreenPixelRect(page->GetBounds());
    EXPECT_EQ(pagePixels.Width(), viewport.width());
    EXPECT_EQ(pagePixels.Height(), viewport.height());
    const auto graphs = page->GetAllGraphs();
    ASSERT_EQ(graphs.size(), 1U);
    const GDoubleRect graph = graphs.front()->GetBounds();
    const GDoubleRect bounds = page->GetBounds();
    // The default objects stand a quarter inch in from the page's right and bottom edges.
    EXPECT_NEAR(graph.right, bounds.right - 0.25, 1e-9);
    EXPECT_NEAR(graph.bottom, bounds.bottom - 0.25, 1e-9);
}

}  // namespace

namespace {

// A document whose page is larger than the window needs scroll bars: they take their room
// before the page is first drawn, so start-up draws the page once, at the size it is seen. It
// was drawn twice: once before the bars came, and again for the smaller view they left.
TEST_F(StartupTest, ADocumentThatNeedsScrollBarsIsDrawnOnceAtStart)
{
    // The document: new content with a rectangle far beyond the window's lower right corner.
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("large.qz3").toStdString();
    ASSERT_TRUE(Start());
    GPage* page = Brain()->GetCurrentPage();
    auto* rectangle = new GUIRect(GObjectTypeCode::kPageRectangle, page);
    rectangle->SetBounds(GDoubleRect(30.0, 20.0, 32.0, 22.0));
    page->AddChild(rectangle);
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(path);
    ASSERT_TRUE(document->Save());
    m_pApplication.reset();
    SetUp();

    // As in the program, opening is long work under the wait cursor, whose end draws what
    // the work left to draw.
    Platform::QtCursorDisplay cursor([this]() -> QWidget* {
        CWinChildView* view = m_pApplication->GetView();
        return view != nullptr ? view->viewport() : nullptr;
    });
    cursor.SetDrawingFinisher(&CWinTavik::PaintPendingView);
    Platform::InstallCursorDisplay(&cursor);
    const bool started = Start({path});
    Platform::InstallCursorDisplay(nullptr);
    ASSERT_TRUE(started);
    ASSERT_EQ(Brain()->GetCurrentPage()->GetObjects().size(), 3U);
    CWinChildView* view = m_pApplication->GetView();
    ASSERT_TRUE(RunEventLoopUntil([view] { return view->GetPaintCount() >= 2; }));
    // What start-up left to the event loop runs, the scroll bars' layout among it.
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(Brain()->CountOf(GViewMsg::kDraw), 1);
}

}  // namespace

namespace {

// What the user sees of start-up, in order: when the splash and the main window were shown,
// and whether the splash was still up when the main window came.
class StartupShowingWatch : public QObject {
public:
    StartupShowingWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~StartupShowingWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (auto* splash = dynamic_cast<CWinSplash*>(watched); splash != nullptr && !m_Splash) {
            m_Splash = splash;
            m_SinceSplash.start();
        }
        if (dynamic_cast<CWinMainFrame*>(watched) != nullptr && m_FrameAfterSplash < 0) {
            m_FrameAfterSplash = m_SinceSplash.isValid() ? m_SinceSplash.elapsed() : -2;
            m_bSplashUpWithFrame = m_Splash != nullptr && m_Splash->isVisible();
        }
        return false;
    }

    QPointer<CWinSplash> m_Splash;
    QElapsedTimer m_SinceSplash;
    // Milliseconds from the splash's showing to the main window's; -1 while not shown, -2
    // when the main window came without a splash before it.
    qint64 m_FrameAfterSplash = -1;
    bool m_bSplashUpWithFrame = false;
};

// Start-up prepares what is not seen yet while its splash is up, but the splash keeps its
// minimum time before the main window shows, and stays up until start-up has returned.
TEST_F(StartupTest, TheSplashKeepsItsMinimumTimeBeforeTheMainWindowShows)
{
    constexpr int kMinimum = 300;
    m_pApplication->SetSplashMilliseconds(kMinimum);
    StartupShowingWatch watch;
    ASSERT_TRUE(Start());
    EXPECT_GE(watch.m_FrameAfterSplash, kMinimum);
    EXPECT_TRUE(watch.m_bSplashUpWithFrame);
    EXPECT_TRUE(m_pApplication->GetMainFrame()->isVisible());
    // Gone once start-up returned.
    EXPECT_TRUE(watch.m_Splash.isNull());
}

}  // namespace
