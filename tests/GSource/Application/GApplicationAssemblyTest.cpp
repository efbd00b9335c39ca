#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GUndoStack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTextFileInput.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeFileDialogs.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

// Runs a function when it is destroyed, to look at the program from inside a deletion.
class DestructionProbe : public GStdObject {
public:
    DestructionProbe(GStdObject* parent, std::function<void()> onDestroy)
        : GStdObject(37, parent), m_OnDestroy(std::move(onDestroy))
    {}
    ~DestructionProbe() override { m_OnDestroy(); }

private:
    std::function<void()> m_OnDestroy;
};

template <class Probe = RecordingObject>
Probe* AddProbe(GStdObject* container, int32_t type = 37)
{
    auto* probe = new Probe(type, container);
    container->AddChild(probe);
    return probe;
}

// ---- Construction and destruction ----

TEST(GApplicationBrainLife, ManagersFindTheBrainWhileTheyAreBuilt)
{
    PlatformFakes fakes;
    EXPECT_EQ(GetApplicationBrain(), nullptr);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kAppDestroyedCheck, nullptr), -1);

    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    EXPECT_EQ(GetApplicationBrain(), brain.get());
    EXPECT_EQ(GetApplicationBrainPtr(), brain.get());
    EXPECT_EQ(brain->GetID(), 1);
    EXPECT_EQ(brain->GetType(), 1);
    // Each manager took the brain as its parent inside its constructor, and its memory test
    // reached the brain's router.
    EXPECT_EQ(brain->GetMathEngine()->GetParent(), brain.get());
    EXPECT_EQ(brain->GetDataWorld()->GetParent(), brain.get());
    EXPECT_EQ(brain->GetMainWindow()->GetParent(), brain.get());
    EXPECT_EQ(brain->GetSourceServer()->GetParent(), brain.get());
    EXPECT_EQ(brain->GetTemporaryObjects()->GetParent(), brain.get());
    EXPECT_EQ(brain->GetDocument()->GetParent(), brain.get());
    EXPECT_EQ(fakes.m_Memory.m_nCalls, 6);
}

TEST(GApplicationBrainLife, ManagersCarryTheirFixedIdentifiers)
{
    PlatformFakes fakes;
    GApplicationAssembly brain(nullptr);
    const struct {
        GStdObject* manager;
        int32_t id;
        int32_t type;
    } cases[] = {
        {brain.GetDataWorld(), 2, 4},   {brain.GetDocument(), 3, 3},
        {brain.GetMathEngine(), 4, 7},  {brain.GetMainWindow(), 5, 5},
        {brain.GetDataBrowser(), 6, 6}, {brain.GetSourceServer(), 7, 8},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.manager, nullptr);
        EXPECT_EQ(c.manager->GetID(), c.id);
        EXPECT_EQ(c.manager->GetType(), c.type);
        EXPECT_EQ(GetObjectPtrFromID(c.id), c.manager);
    }
    EXPECT_EQ(brain.GetDataBrowser()->GetParent(), brain.GetMainWindow());
    EXPECT_FALSE(brain.GetDocument()->IsDirty());
    EXPECT_EQ(brain.GetBroadcastingCounter(), 1);
    EXPECT_TRUE(brain.HasLowMemoryBuffer());
    EXPECT_EQ(brain.GetCurrentMessage(), 0);
}

TEST(GApplicationBrainLife, TheCurrentPageBecomesTheTargetAndItsOwnSubTarget)
{
    PlatformFakes fakes;
    GApplicationAssembly brain(nullptr);
    GPage* page = brain.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetType(), 38);
    EXPECT_EQ(brain.GetCurrentTarget(), page->GetTypeAndID());
    EXPECT_EQ(page->GetCurrentSubTarget(), page->GetTypeAndID());
    EXPECT_EQ(brain.GetDeepCurrentTarget(), page->GetTypeAndID());
}

TEST(GApplicationBrainLife, DestructionRefusesMessagesAndDeletesTheMathEngineFirst)
{
    PlatformFakes fakes;
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    bool ran = false;
    GApplicationBrain* raw = brain.get();
    auto* probe = new DestructionProbe(brain->GetDataWorld(), [&] {
        ran = true;
        EXPECT_TRUE(raw->IsDestroyed());
        EXPECT_EQ(raw->GetMathEngine(), nullptr);
        EXPECT_EQ(SendMessageToBrain(GCoreMsg::kAppDestroyedCheck, nullptr), -1);
        EXPECT_EQ(SendMessageToBrain(GDataMsg::kAddNewDataSet, nullptr), -1);
        EXPECT_EQ(GetObjectPtrFromID(GFixedObjectID::kDocument), nullptr);
        EXPECT_EQ(SendMessageToID(GFixedObjectID::kDocument, GViewMsg::kRefresh, nullptr), -2);
    });
    brain->GetDataWorld()->AddChild(probe);
    brain.reset();
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetApplicationBrain(), nullptr);
}

// Records whether the math engine still exists whenever a message box is shown.
class ManagerWatchingBoxes final : public Platform::MessageBoxes {
public:
    ManagerWatchingBoxes() : m_pPrevious(Platform::InstallMessageBoxes(this)) {}
    ~ManagerWatchingBoxes() override { Platform::InstallMessageBoxes(m_pPrevious); }
    Platform::MessageBoxAnswer Show(const Platform::MessageBoxRequest& request) override
    {
        m_Texts.push_back(request.text);
        m_MathEngineShown.push_back(GetApplicationBrain()->GetMathEngine() != nullptr);
        return Platform::MessageBoxAnswer::OK;
    }
    void Beep() override {}
    std::vector<std::string> m_Texts;
    std::vector<bool> m_MathEngineShown;

private:
    Platform::MessageBoxes* m_pPrevious;
};

TEST(GApplicationBrainLife, TooLittleMemoryForTheDataWorldEndsTheProgram)
{
    PlatformFakes fakes;
    ManagerWatchingBoxes boxes;
    // The math engine's memory test is the first, the data world's the second.
    fakes.m_Memory.FailOnCall(2);
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);

    EXPECT_EQ(boxes.m_Texts,
              (std::vector<std::string>{"Out of memory.",
                                        "Not enough free memory to continue.  Close all other "
                                        "open applications and try again."}));
    EXPECT_EQ(boxes.m_MathEngineShown, (std::vector<bool>{false, false}));
    EXPECT_EQ(fakes.m_ProcessExit.m_ExitCodes, std::vector<int>{0});
    EXPECT_EQ(brain->GetMathEngine(), nullptr);
    EXPECT_EQ(brain->GetDataWorld(), nullptr);
    EXPECT_EQ(brain->GetDocument(), nullptr);
    EXPECT_FALSE(brain->HasLowMemoryBuffer());
}

TEST(GApplicationBrainLife, TooLittleMemoryForTheDocumentDeletesEveryManager)
{
    PlatformFakes fakes;
    fakes.m_Memory.FailOnCall(6);  // the document's memory test
    fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    GApplicationAssembly brain(nullptr);
    EXPECT_EQ(fakes.m_ProcessExit.m_ExitCodes, std::vector<int>{0});
    EXPECT_EQ(fakes.m_Boxes.Shown().size(), 2u);
    EXPECT_EQ(brain.GetMathEngine(), nullptr);
    EXPECT_EQ(brain.GetTemporaryObjects(), nullptr);
    EXPECT_EQ(brain.GetSourceServer(), nullptr);
    EXPECT_EQ(brain.GetDocument(), nullptr);
}

TEST(GApplicationBrainLife, RoutesToMissingManagersAreDropped)
{
    PlatformFakes fakes;
    fakes.m_Memory.FailOnCall(1);  // no manager is built
    fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    GApplicationAssembly brain(nullptr);
    ASSERT_EQ(brain.GetDocument(), nullptr);
    const size_t assertions = fakes.m_Assertions.size();
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kIsDocumentDirty, nullptr), 0);
    EXPECT_EQ(SendMessageToBrain(GGraphMsg::kZoomIn, nullptr), 0);
    EXPECT_EQ(fakes.m_Assertions.size(), assertions + 2);
    EXPECT_EQ(SendMessageToBrain(GViewMsg::kRefresh, nullptr), 0);  // nobody to offer it to
    GStdObject* document = &brain;
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kGetDocumentObjectPtr, &document), 0);
    EXPECT_EQ(document, nullptr);
    EXPECT_FALSE(IsDocumentDirty());
    EXPECT_EQ(GetCurrentPageStdObject(), nullptr);
}

// ---- Routing ----

// A page that runs a reaction on each message before handling it.
class ReactingPage : public GPage {
public:
    using GPage::GPage;
    int32_t Message(int32_t message, void* data) override
    {
        if (m_Reaction)
            m_Reaction(message, data);
        return GPage::Message(message, data);
    }

    std::function<void(int32_t message, void* data)> m_Reaction;
};

class GApplicationBrainTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_pWorld = AddProbe(Brain()->GetDataWorld());
        m_pDocument = AddProbe(Brain()->GetDocument());
        m_pMath = AddProbe(Brain()->GetMathEngine());
        m_pWindow = AddProbe(Brain()->GetMainWindow());
        m_pSources = AddProbe(Brain()->GetSourceServer());
        m_pTemporary = AddProbe(Brain()->GetTemporaryObjects());
        m_pPage = AddProbe(Brain()->GetCurrentPage());
    }

    // Which probes received the message since the last call, as letters in manager order:
    // W data world, D document, M math engine, N main window, S source server,
    // T temporary objects, P current page. The document hands what it does not handle to
    // its pages, so a message that reaches the document reaches the page's probe as well.
    // The main window keeps what it does not handle to itself, so its probe (a child) hears
    // nothing; what the main window does is seen at its registered frame.
    std::string Reached(int32_t message)
    {
        std::string reached;
        const std::pair<char, RecordingObject*> probes[] = {
            {'W', m_pWorld},   {'D', m_pDocument},  {'M', m_pMath}, {'N', m_pWindow},
            {'S', m_pSources}, {'T', m_pTemporary}, {'P', m_pPage}};
        for (const auto& [letter, probe] : probes) {
            if (probe->CountOf(message) > 0)
                reached += letter;
            probe->m_Received.clear();
        }
        return reached;
    }

    RecordingObject* m_pWorld = nullptr;
    RecordingObject* m_pDocument = nullptr;
    RecordingObject* m_pMath = nullptr;
    RecordingObject* m_pWindow = nullptr;
    RecordingObject* m_pSources = nullptr;
    RecordingObject* m_pTemporary = nullptr;
    RecordingObject* m_pPage = nullptr;
};

TEST_F(GApplicationBrainTest, RoutesByMessageIdentifier)
{
    const struct {
        int32_t message;
        const char* reached;
    } cases[] = {
        // Fixed managers.
        {GCoreMsg::kIsDocumentDirty, ""},  // answered by the document itself
        {GDataMsg::kDeleteColumn, "W"},    // routed to the data world, which passes it on
        {GDataMsg::kDataBrowserPreserveStateUpdate, ""},  // the main window's data browser
        {GDocMsg::kFileSaveAs, ""},                       // the document runs Save As itself
        {GQZMsg::kUpdateToolbars, ""},                    // the main window's frame
        {GPageMsg::kPageLayoutView, ""},                  // the main window
        {GTempMsg::kEvaluateExpression, "M"},  // the math engine runs kParseCommand itself
        {GTempMsg::kDeleteFunction, "M"},
        {GTempMsg::kWriteToXMBLStream, "D"},  // the page writes its own element
        {GViewMsg::kRedrawSync, ""},          // the main window's view
        // The current page, which handles these itself.
        {GGraphMsg::kExamineOn, ""},
        {GGraphMsg::kNewCurveFit, ""},
        {GPageMsg::kAlignLeft, ""},
        {GViewMsg::kButtonDown, ""},
        {GTempMsg::kCountIntegral, ""},
        // The current page, which passes it to its objects.
        {GPageMsg::kSelectAll, "P"},
        // Offered to every manager in order, each answering 0.
        // Graph and page commands go from the document to its current page alone.
        {GGraphMsg::kExamineOnOrOff, "WMST"},
        {GCoreMsg::kEditDeSelectAll, "WDMST"},  // the page deselects its objects
        {GDataMsg::kDataExists, "WDMSTP"},
        {GViewMsg::kRefresh, "WDMST"},  // the page repaints and keeps it to itself
        {GPageMsg::kOSFinishLayering, "WMST"},
        {99, "WDMSTP"},  // outside every family
    };
    RecordingOSWindow frame;
    Brain()->GetMainWindow()->SetOSWindow(&frame);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});  // Save As is cancelled
    for (const auto& c : cases) {
        Reached(c.message);
        Brain()->Message(c.message, nullptr);
        EXPECT_EQ(Reached(c.message), c.reached) << "message " << c.message;
    }
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    EXPECT_EQ(frame.m_ToolbarUpdates, 1);
    EXPECT_EQ(Brain()->GetDocument()->GetPageView(), 3) << "page layout toggled";
    EXPECT_GE(frame.m_ViewInvalidations.size(), 2u) << "page layout and redraw";
    // The data world answers this one itself: it makes the hidden set of curve-fit models.
    Brain()->Message(GTempMsg::kAddFunctionToDataWorld, nullptr);
    EXPECT_EQ(Reached(GTempMsg::kAddFunctionToDataWorld), "");
    EXPECT_EQ(Brain()->GetDataWorld()->GetNumChildren(), 2);
}

TEST_F(GApplicationBrainTest, TheOfferStopsAtTheFirstNonZeroAnswer)
{
    m_pWorld->m_Answers[GViewMsg::kShow] = 1;
    EXPECT_EQ(Brain()->Message(GViewMsg::kShow, nullptr), 1);
    EXPECT_EQ(Reached(GViewMsg::kShow), "W");

    m_pMath->m_Answers[GViewMsg::kHide] = -7;
    EXPECT_EQ(Brain()->Message(GViewMsg::kHide, nullptr), -7);
    EXPECT_EQ(Reached(GViewMsg::kHide), "WDM");  // the page hides itself

    EXPECT_EQ(Brain()->Message(GViewMsg::kActivate, nullptr), 0);
    EXPECT_EQ(Reached(GViewMsg::kActivate), "WDMSTP");
}

TEST_F(GApplicationBrainTest, CurrentPageRoutesNeverPassTheAnswerBack)
{
    m_pPage->m_Answers[GPageMsg::kSelectAll] = 1;
    EXPECT_EQ(Brain()->Message(GPageMsg::kSelectAll, nullptr), 0);
    EXPECT_EQ(Reached(GPageMsg::kSelectAll), "P");
}

TEST_F(GApplicationBrainTest, PointerQueries)
{
    const struct {
        int32_t message;
        GStdObject* expected;
    } cases[] = {
        {GDataMsg::kGetDataWorldObjectPtr, Brain()->GetDataWorld()},
        {GDocMsg::kGetDocumentObjectPtr, Brain()->GetDocument()},
        {GQZMsg::kGetDataBrowserObjectPtr, Brain()->GetDataBrowser()},
        {GSourceMsg::kGetSourceServerObjectPtr, Brain()->GetSourceServer()},
        {GPageMsg::kGetCurrentPageObjectPtr, Brain()->GetCurrentPage()},
        {GTempMsg::kGetMathEngineObjectPtr, Brain()->GetMathEngine()},
        {GTempMsg::kGetMainWindowObjectPtr, Brain()->GetMainWindow()},
        {GTempMsg::kGetTemporaryObjectsObjectPtr, Brain()->GetTemporaryObjects()},
    };
    for (const auto& c : cases) {
        GStdObject* answer = nullptr;
        EXPECT_EQ(SendMessageToBrain(c.message, &answer), 0) << c.message;
        EXPECT_EQ(answer, c.expected) << c.message;
        EXPECT_EQ(SendMessageToBrain(c.message, nullptr), -1) << c.message;
    }
    EXPECT_EQ(Reached(GDocMsg::kGetDocumentObjectPtr), "");
}

TEST_F(GApplicationBrainTest, BrainHandlersAnswers)
{
    int application = 0;
    DestroyBrain();
    m_pBrain = std::make_unique<GApplicationAssembly>(&application);
    void* answer = nullptr;
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kGetOSApplicationPtr, &answer), 0);
    EXPECT_EQ(answer, &application);
    EXPECT_EQ(GetOSApplicationPtr(), &application);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kGetOSApplicationPtr, nullptr), 0);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kAppDestroyedCheck, nullptr), 0);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kSetCurrentTarget, nullptr), -1);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kGetCurrentTarget, nullptr), -1);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kGetDeepCurrentTarget, nullptr), -1);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kSetCursorType, nullptr), -1);

    SendMessageToBrain(GCoreMsg::kFreeLowMemoryBuffer, nullptr);
    EXPECT_FALSE(Brain()->HasLowMemoryBuffer());
    SendMessageToBrain(GCoreMsg::kAllocateLowMemoryBuffer, nullptr);
    EXPECT_TRUE(Brain()->HasLowMemoryBuffer());

    std::string text = "hello";
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kMessageToUser, &text), 0);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kMessageToUser, nullptr), 0);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"hello"});

    m_Fakes.m_DebugOutput.clear();
    std::string trace = "trace text";
    SendMessageToBrain(GCoreMsg::kDebugTrace, &trace);
    EXPECT_EQ(m_Fakes.m_DebugOutput, std::vector<std::string>{"trace text"});

    // The brain itself never applies the base handler: an OSInitialize reaches the managers.
    RecordingObject* probe = AddProbe(Brain()->GetSourceServer());
    SendMessageToBrain(GCoreMsg::kOSInitialize, nullptr);
    EXPECT_EQ(probe->CountOf(GCoreMsg::kOSInitialize), 1);
}

TEST_F(GApplicationBrainTest, UserPreferencesRunsThePreferencesDialog)
{
    ScriptedDialogRunner dialogs;
    dialogs.m_bAccept = false;
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kUserPreferences, nullptr), 0);
    EXPECT_EQ(dialogs.m_PreferencesRecords.size(), 1u);
}

TEST_F(GApplicationBrainTest, DataRoutesThatAnswerZeroWhateverTheManagerSays)
{
    // The data world makes the default data set and answers its identifier; the brain
    // answers 0 all the same.
    EXPECT_EQ(SendMessageToBrain(GDataMsg::kNewDefaultDataSet, nullptr), 0);
    EXPECT_EQ(Brain()->GetDataWorld()->GetNumChildren(), 2);

    // New default content: the data world's answer goes through the document to its current
    // page as a data-set ID.
    auto* page = new ReactingPage(GObjectTypeCode::kPage, Brain()->GetDocument());
    Brain()->GetDocument()->AddChild(page);
    Brain()->GetDocument()->SetCurrentPage(Brain()->GetDocument()->GetNumPages() - 1, false);
    int32_t* seenID = nullptr;
    int32_t seenValue = 0;
    page->m_Reaction = [&](int32_t message, void* data) {
        if (message == GPageMsg::kNewDefaultUIObjects) {
            seenID = static_cast<int32_t*>(data);
            seenValue = *seenID;
        }
    };
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kNewDefaultContent, nullptr), 0);
    EXPECT_NE(seenID, nullptr);
    EXPECT_EQ(seenValue, Brain()->GetDataWorld()->GetChildren().back()->GetID());
}

// Every options command of a page-object kind, its row's own or a further one, reaches the
// current page, whose options routines run it: a kind's command routed nowhere would leave its
// Options item doing nothing.
TEST_F(GApplicationBrainTest, EveryKindsOptionsCommandReachesTheCurrentPage)
{
    auto* page = new ReactingPage(GObjectTypeCode::kPage, Brain()->GetDocument());
    Brain()->GetDocument()->AddChild(page);
    Brain()->GetDocument()->SetCurrentPage(Brain()->GetDocument()->GetNumPages() - 1, false);
    std::vector<int32_t> reachedThePage;
    page->m_Reaction = [&](int32_t message, void*) { reachedThePage.push_back(message); };
    int commands = 0;
    // Every family's range lies below this identifier (the temporary messages, 50000 on, last).
    const int32_t beyondEveryFamily = 60000;
    for (int32_t message = 0; message < beyondEveryFamily; ++message) {
        if (GetTypeOfOptionsCommand(message) == GObjectTypeCode::kNone)
            continue;
        ++commands;
        EXPECT_TRUE(GPage::IsOptionCommand(message)) << "command " << message;
        reachedThePage.clear();
        Brain()->Message(message, nullptr);
        EXPECT_NE(std::find(reachedThePage.begin(), reachedThePage.end(), message),
                  reachedThePage.end())
            << "command " << message << " of type " << GetTypeOfOptionsCommand(message);
    }
    EXPECT_GT(commands, 10);
    page->m_Reaction = nullptr;  // the page outlives the list it writes to
}

TEST_F(GApplicationBrainTest, ImportTextWithoutDataHandsTheServerAnEmptyInput)
{
    // Without a file the user is asked for one; Cancel imports nothing and records no step.
    const int32_t steps = GetUndoStackSize();
    m_Fakes.m_FileDialogs.ExpectOpen(Platform::FileDialogChoice{});
    EXPECT_EQ(SendMessageToBrain(GSourceMsg::kImportText, nullptr), -1);
    EXPECT_EQ(m_Fakes.m_FileDialogs.OpenRuns().size(), 1u);
    EXPECT_EQ(GetUndoStackSize(), steps);
}

TEST_F(GApplicationBrainTest, CurrentMessageIsTheOutermostCommandThroughout)
{
    std::vector<int32_t> seen;
    m_pPage->m_Reaction = [&](int32_t message, void*) {
        seen.push_back(Brain()->GetCurrentMessage());
        if (message == GPageMsg::kSelectAll) {
            // Nested messages, through the brain and straight to an object.
            SendMessageToBrain(GViewMsg::kRefresh, nullptr);
            SendMessageToID(GFixedObjectID::kDataWorld, GCoreMsg::kDebugTrace, nullptr);
            SendMessageToBrain(GGraphMsg::kZoomIn, nullptr);
        }
    };
    m_pWorld->m_Reaction = [&](int32_t, void*) { seen.push_back(Brain()->GetCurrentMessage()); };
    SendMessageToBrain(GPageMsg::kSelectAll, nullptr);
    ASSERT_GE(seen.size(), 3u);
    for (int32_t current : seen)
        EXPECT_EQ(current, GPageMsg::kSelectAll);
    EXPECT_TRUE(Brain()->IsCurrentMessage(0));
    EXPECT_EQ(Brain()->GetCurrentMessage(), 0);
    m_pWorld->m_Reaction = nullptr;
    m_pPage->m_Reaction = nullptr;
}

TEST_F(GApplicationBrainTest, CurrentMessageIsClearedWhenTheHandlingThrows)
{
    m_pPage->m_Reaction = [](int32_t message, void*) {
        if (message == GPageMsg::kSelectAll)
            throw std::bad_alloc();
    };
    EXPECT_THROW(SendMessageToBrain(GPageMsg::kSelectAll, nullptr), std::bad_alloc);
    EXPECT_EQ(Brain()->GetCurrentMessage(), 0);
}

TEST_F(GApplicationBrainTest, TaggedAndUntaggedRelaysSkipTheTemporaryObjects)
{
    Brain()->SendToUntaggedSubtree(GTempMsg::kSetBroadcasters, nullptr);
    EXPECT_EQ(Reached(GTempMsg::kSetBroadcasters), "WDMNSP");
    bool on = true;
    m_pSources->Message(GCoreMsg::kSetTag, &on);
    Brain()->SendToTaggedSubtree(GTempMsg::kSetBroadcasters, nullptr);
    EXPECT_EQ(Reached(GTempMsg::kSetBroadcasters), "S");
}

// ---- Current target ----

TEST_F(GApplicationBrainTest, SettingTheCurrentTargetRefreshesOldAndNew)
{
    RecordingObject* first = AddProbe(Brain()->GetTemporaryObjects());
    RecordingObject* second = AddProbe(Brain()->GetTemporaryObjects());
    Brain()->SetCurrentTarget(first->GetTypeAndID());
    first->m_Received.clear();
    m_pPage->m_Received.clear();

    // The same identifier under another type is no change.
    Brain()->SetCurrentTarget(GObjectRef{99, first->GetID()});
    EXPECT_EQ(first->CountOf(GViewMsg::kRefresh), 0);
    EXPECT_EQ(Brain()->GetCurrentTarget(), first->GetTypeAndID());

    Brain()->SetCurrentTarget(second->GetTypeAndID());
    EXPECT_EQ(first->CountOf(GViewMsg::kRefresh), 1);
    EXPECT_EQ(second->CountOf(GViewMsg::kRefresh), 1);

    // Edit commands and arrows go to the current target; -2 when it is gone.
    second->m_Answers[GCoreMsg::kEditCopy] = 1;
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCopy, nullptr), 1);
    EXPECT_EQ(second->CountOf(GViewMsg::kArrowUp), 0);
    SendMessageToBrain(GViewMsg::kArrowUp, nullptr);
    EXPECT_EQ(second->CountOf(GViewMsg::kArrowUp), 1);
    Brain()->SetCurrentTarget(GObjectRef{0, 0});
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCopy, nullptr), -2);
}

TEST_F(GApplicationBrainTest, ANewTargetAfterNoneGetsExactlyOneRefresh)
{
    RecordingObject* target = AddProbe(Brain()->GetTemporaryObjects());
    Brain()->SetCurrentTarget(GObjectRef{0, 0});
    target->m_Received.clear();
    GObjectRef ref = target->GetTypeAndID();
    SendMessageToBrain(GCoreMsg::kSetCurrentTarget, &ref);
    EXPECT_EQ(target->CountOf(GViewMsg::kRefresh), 1);
    GObjectRef current;
    SendMessageToBrain(GCoreMsg::kGetCurrentTarget, &current);
    EXPECT_EQ(current, ref);
    // A target that does not answer the deep query with 1 is its own deep target.
    GObjectRef deep;
    SendMessageToBrain(GCoreMsg::kGetDeepCurrentTarget, &deep);
    EXPECT_EQ(deep, ref);
}

TEST_F(GApplicationBrainTest, PageAndDataBrowserAsCurrentTarget)
{
    GPage* page = Brain()->GetCurrentPage();
    SendMessageToBrain(GQZMsg::kSetDataBrowserAsCurrentTarget, nullptr);
    EXPECT_EQ(Brain()->GetCurrentTarget(), (GObjectRef{6, 6}));

    // The page's sub-target is gone: going back to the page resets it to the page.
    page->SetCurrentSubTarget(m_pPage->GetTypeAndID());
    page->DeleteChild(m_pPage->GetID());
    m_pPage = AddProbe(page);
    SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
    EXPECT_EQ(Brain()->GetCurrentTarget(), page->GetTypeAndID());
    EXPECT_EQ(page->GetCurrentSubTarget(), page->GetTypeAndID());

    // A live sub-target is the deep current target.
    page->SetCurrentSubTarget(m_pPage->GetTypeAndID());
    EXPECT_EQ(Brain()->GetDeepCurrentTarget(), m_pPage->GetTypeAndID());
}

// ---- Operating-system half ----

TEST_F(GApplicationBrainTest, CursorCodesSelectTheProgramsCursors)
{
    const struct {
        int32_t code;
        int shown;  // resource number, -1 wait cursor, 0 cleared
    } cases[] = {
        {0, 1002},  {1, 1106},  {11, 1278}, {12, 1277}, {14, 1282}, {15, 0}, {16, 0}, {17, 1031},
        {22, 1065}, {29, 1117}, {33, 1120}, {35, 1167}, {36, -1},   {37, 0}, {-1, 0},
    };
    for (const auto& c : cases) {
        m_Fakes.m_Cursor.m_Shown.clear();
        const size_t assertions = m_Fakes.m_Assertions.size();
        int32_t code = c.code;
        SendMessageToBrain(GCoreMsg::kSetCursorType, &code);
        EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, std::vector<int>{c.shown}) << "code " << c.code;
        // A code without a cursor is reported.
        EXPECT_EQ(m_Fakes.m_Assertions.size(), assertions + (c.shown == 0 ? 1 : 0));
    }
}

// The page asks for its cursors by message and for the wait cursor straight; without a brain
// nothing is shown.
TEST_F(GApplicationBrainTest, CursorRequestsReachTheCursorDisplayThroughTheBrain)
{
    m_Fakes.m_Cursor.m_Shown.clear();
    RequestCursorType(17);
    RequestWaitCursor();
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown,
              (std::vector<int>{1031, RecordingCursorDisplay::kWaitCursor}));
}

TEST(GApplicationBrainLife, WithoutABrainTheWaitCursorIsNotShown)
{
    ASSERT_EQ(GetApplicationBrain(), nullptr);
    RecordingCursorDisplay cursor;
    RequestWaitCursor();
    EXPECT_TRUE(cursor.m_Shown.empty());
}

TEST_F(GApplicationBrainTest, ApplicationFolderEndsWithOneSeparator)
{
    const struct {
        const char* recorded;
        const char* folder;
    } cases[] = {
        {"/home/user/tabulix", "/home/user/tabulix/"},
        {"/home/user/tabulix/", "/home/user/tabulix/"},
        {"C:\\Tabulix\\", "C:\\Tabulix\\"},
        {"", ""},
    };
    for (const auto& c : cases) {
        m_Fakes.m_ApplicationFolder.m_Folder = c.recorded;
        EXPECT_EQ(Brain()->GetApplicationFolder(), c.folder);
    }
}

TEST_F(GApplicationBrainTest, DefaultStartupFileAndFolderLieInTheApplicationFolder)
{
    m_Fakes.m_ApplicationFolder.m_Folder = "/opt/tabulix";
    GFileRef startup;
    Brain()->MakeDefaultStartupFileRef(&startup);
    EXPECT_EQ(startup.GetPath(), "/opt/tabulix/StartUp.QZ3");
    EXPECT_FALSE(startup.IsFolder());
    GFileRef folder;
    Brain()->MakeDefaultFolderRef(&folder);
    EXPECT_EQ(folder.GetPath(), "/opt/tabulix/");
    EXPECT_TRUE(folder.IsFolder());
}

TEST_F(GApplicationBrainTest, QuitEndsEditingThenClosesTheFrame)
{
    struct Frame : GOSWindow {
        void RequestClose() override { ++m_nCloses; }
        int m_nCloses = 0;
    } frame;
    Brain()->GetMainWindow()->SetOSWindow(&frame);
    std::vector<std::string> order;
    m_pWorld->m_Reaction = [&](int32_t message, void*) {
        if (message == GViewMsg::kDeactivateEdit)
            order.push_back(frame.m_nCloses == 0 ? "deactivate" : "late");
    };
    SendMessageToBrain(GCoreMsg::kFileQuit, nullptr);
    EXPECT_EQ(order, std::vector<std::string>{"deactivate"});
    EXPECT_EQ(frame.m_nCloses, 1);
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
}

TEST_F(GApplicationBrainTest, ExitEndsTheProcessWithCodeZero)
{
    Brain()->OSExit();
    EXPECT_EQ(m_Fakes.m_ProcessExit.m_ExitCodes, std::vector<int>{0});
}

// ---- Debug output ----

TEST_F(GApplicationBrainTest, OpeningTheLogTwiceLeavesOneFreshLog)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tabulix-log-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    Brain()->OpenLogFile();
    EXPECT_TRUE(Brain()->IsLogFileOpen());
    Brain()->OpenLogFile();
    Brain()->CloseLogFile();
    EXPECT_FALSE(Brain()->IsLogFileOpen());

    std::ifstream log(folder / "Log.txt", std::ios::binary);
    std::stringstream contents;
    contents << log.rdbuf();
    EXPECT_EQ(contents.str(), "Created Log File: Log.txt\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(GApplicationBrainTest, ObjectDumpFramesTheTreeAndAsksTheManagers)
{
    m_Fakes.m_DebugOutput.clear();
    SendMessageToBrain(GCoreMsg::kDebugTrace, nullptr);
    ASSERT_GE(m_Fakes.m_DebugOutput.size(), 4u);
    EXPECT_EQ(m_Fakes.m_DebugOutput.front(), std::string(38, '=') + "\r");
    EXPECT_EQ(m_Fakes.m_DebugOutput[1].rfind("AppBrain ID: 1\n", 0), 0u);
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "\n\n");
    // The managers traced themselves through the offer.
    EXPECT_EQ(m_pWorld->CountOf(GCoreMsg::kDebugTrace), 1);
}

TEST_F(GApplicationBrainTest, MessageScriptsHaveNoEffect)
{
    std::string script = "GCoreMsg::kFileQuit";
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kExecuteMessageScript, &script), 0);
    EXPECT_TRUE(m_Fakes.m_ProcessExit.m_ExitCodes.empty());
    EXPECT_EQ(Reached(GCoreMsg::kFileQuit), "");

    // Without a script the user picks a file; cancelling does nothing.
    FakeFileDialogs dialogs;
    dialogs.ExpectOpen(Platform::FileDialogChoice{});
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kExecuteMessageScript, nullptr), 0);
    ASSERT_EQ(dialogs.OpenRuns().size(), 1u);
    EXPECT_EQ(dialogs.OpenRuns()[0].fileName, "Selected QA message .txt file");
    EXPECT_EQ(Reached(GCoreMsg::kFileQuit), "");
}

}  // namespace
