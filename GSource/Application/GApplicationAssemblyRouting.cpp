// GApplicationAssembly: the message router. The route is decided by the message identifier
// alone: the brain's own handler, one fixed manager, the current page, the current target, a
// pointer query, or (for every identifier without a route) the offer to the managers.
#include <algorithm>
#include <exception>
#include <string>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GUnhandledMessages.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTIImport.h"
#include "GSource/Sources/GTextFileInput.h"
#include "Platform/MemoryCheck.h"

namespace {
// Passed to AssertCheck with the line number. GApplicationBrain.cpp uses the same text, so checks
// in both files carry one source name.
const char* const kSourceName = "GSource/GApplicationBrain";

// Records the outermost message for the duration of its handling; nested messages leave it
// alone. Every exit path, an exception included, sets it back.
class OutermostMessageScope {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the scope.
    OutermostMessageScope(int32_t& outermost, int32_t message) : m_rOutermost(outermost)
    {
        // Zero stands for idle. If a handler of message 7 sends message 9, the scope for 9 finds 7
        // here and changes nothing, so GetCurrentMessage still answers 7 while 9 is handled.
        if (m_rOutermost == 0) {
            m_rOutermost = message;
            m_bSetIt = true;
        }
    }
    // Clears the value only in the scope that claimed it. Without the flag, the end of a nested
    // message would report the brain as idle while the outer message is still being handled.
    ~OutermostMessageScope()
    {
        if (m_bSetIt)
            m_rOutermost = 0;
    }
    // A copy would carry m_bSetIt with it and set the value back to zero when the first of the two
    // scopes ends, too early for the other.
    OutermostMessageScope(const OutermostMessageScope&) = delete;
    OutermostMessageScope& operator=(const OutermostMessageScope&) = delete;

private:
    // Bound to the brain's m_nOutermostMessage, which GetCurrentMessage and IsCurrentMessage read.
    int32_t& m_rOutermost;
    bool m_bSetIt = false;
};
}  // namespace

// ---- Route table ----

GApplicationAssembly::Route GApplicationAssembly::RouteOf(int32_t message)
{
    // Both ends belong to the range: a row from 10 to 12 covers 10, 11 and 12. A row for a single
    // message names it twice.
    struct RouteRange {
        int32_t m_nFirst;
        int32_t m_nLast;
        Route m_Route;
    };
    // The rows are searched from top to bottom and the first match decides, so where two ranges
    // overlap the upper row wins. A range relies on the numeric order of the identifiers: a new
    // identifier with a value between the two ends takes that row's route without any change here,
    // and renumbering an end changes what the row covers. A row with Route::kBrain also needs a
    // case in HandleBrainMessage, and one with Route::kPointerQuery needs a case in
    // AnswerPointerQuery.
    static const RouteRange kRoutes[] = {
        // Core messages.
        {GCoreMsg::kFileQuit, GCoreMsg::kFileQuit, Route::kBrain},
        {GCoreMsg::kGetOSApplicationPtr, GCoreMsg::kAppDestroyedCheck, Route::kBrain},
        {GCoreMsg::kTestMemoryFailure, GCoreMsg::kDeleteMemoryExceptionPtr, Route::kBrain},
        {GCoreMsg::kIsDocumentDirty, GCoreMsg::kClearDocDirty, Route::kDocument},
        {GCoreMsg::kEditCut, GCoreMsg::kEditSelectAll, Route::kCurrentTarget},
        {GCoreMsg::kEditDuplicate, GCoreMsg::kRestoreDataCells, Route::kCurrentTarget},
        {GCoreMsg::kAllocateStdObject, GCoreMsg::kAllocateStdObject, Route::kBrain},
        {GCoreMsg::kSetCurrentTarget, GCoreMsg::kGetDeepCurrentTarget, Route::kBrain},
        {GCoreMsg::kDebugTrace, GCoreMsg::kMessageToUser, Route::kBrain},
        // Data messages.
        {GDataMsg::kGetDataWorldObjectPtr, GDataMsg::kGetDataWorldObjectPtr, Route::kPointerQuery},
        {GDataMsg::kCreateNewDataSet, GDataMsg::kSortDataSet, Route::kDataWorld},
        {GDataMsg::kGetSelectedDataSets, GDataMsg::kGetSelectedDataSets, Route::kBrain},
        {GDataMsg::kClearAllData, GDataMsg::kClearAllData, Route::kDataWorld},
        {GDataMsg::kNewDefaultDataSet, GDataMsg::kNewDefaultDataSet, Route::kBrain},
        {GDataMsg::kNewEmptyDataSet, GDataMsg::kNewEmptyDataSet, Route::kDataWorld},
        {GDataMsg::kDeleteSingletonEmptyDataSet, GDataMsg::kDeleteSingletonEmptyDataSet,
         Route::kDataWorld},
        {GDataMsg::kDataBrowserDelete, GDataMsg::kDataBrowserDelete, Route::kDataWorld},
        {GDataMsg::kDataBrowserGetState, GDataMsg::kDataBrowserSetState, Route::kMainWindow},
        {GDataMsg::kDataBrowserPreserveStateUpdate, GDataMsg::kDataBrowserPreserveStateUpdate,
         Route::kMainWindow},
        // Document messages.
        {GDocMsg::kGetDocumentObjectPtr, GDocMsg::kGetDocumentObjectPtr, Route::kPointerQuery},
        {GDocMsg::kFileNew, GDocMsg::kFileNew, Route::kBrain},
        {GDocMsg::kFileOpen, GDocMsg::kFileOpen, Route::kDocument},
        {GDocMsg::kFileSave, GDocMsg::kFilePrintNoDialog, Route::kDocument},
        {GDocMsg::kUserPreferences, GDocMsg::kUserPreferences, Route::kBrain},
        {GDocMsg::kFileSettings, GDocMsg::kGetRadians, Route::kDocument},
        {GDocMsg::kNewDefaultContent, GDocMsg::kNewDefaultContent, Route::kBrain},
        // QZ messages.
        {GQZMsg::kImportFromTICalculator, GQZMsg::kImportFromTICalculator, Route::kBrain},
        {GQZMsg::kFileExportText, GQZMsg::kFileExportText, Route::kBrain},
        {GQZMsg::kPrintOptions, GQZMsg::kPrintOptions, Route::kDocument},
        {GQZMsg::kFilePrintData, GQZMsg::kFilePrintGraph, Route::kDocument},
        {GQZMsg::kToggleDataBrowser, GQZMsg::kUpdateToolbars, Route::kMainWindow},
        {GQZMsg::kHelpTips, GQZMsg::kHelpTips, Route::kBrain},
        {GQZMsg::kGetDataBrowserObjectPtr, GQZMsg::kGetDataBrowserObjectPtr, Route::kPointerQuery},
        {GQZMsg::kSetPageAsCurrentTarget, GQZMsg::kSetDataBrowserAsCurrentTarget, Route::kBrain},
        // Graph messages.
        // The options commands of the graphs, shapes, tables and text boxes go to the page; the
        // result boxes' are offered to the managers (the document passes them on).
        {GGraphMsg::kOnGraphCartesianOptions, GGraphMsg::kOnGraphCartesianOptions,
         Route::kCurrentPage},
        {GGraphMsg::kOnGraphHistogramOptions, GGraphMsg::kOnGraphHistogramOptions,
         Route::kCurrentPage},
        {GGraphMsg::kOnGraphFFTOptions, GGraphMsg::kOnGraphFFTOptions, Route::kCurrentPage},
        {GGraphMsg::kAddFunctionToGraph, GGraphMsg::kClearFunctionsInGraph, Route::kCurrentPage},
        {GGraphMsg::kExamineOn, GGraphMsg::kExamineOff, Route::kCurrentPage},
        {GGraphMsg::kTangentOn, GGraphMsg::kTangentOff, Route::kCurrentPage},
        {GGraphMsg::kNewIntegral, GGraphMsg::kLegendOff, Route::kCurrentPage},
        {GGraphMsg::kNewLinearFit, GGraphMsg::kNewCurveFit, Route::kCurrentPage},
        {GGraphMsg::kZoomIn, GGraphMsg::kAutoscale, Route::kCurrentPage},
        {GGraphMsg::kHandleAutoscale, GGraphMsg::kHandleAutoscale_From0, Route::kBrain},
        // Source messages.
        {GSourceMsg::kGetSourceServerObjectPtr, GSourceMsg::kGetSourceServerObjectPtr,
         Route::kPointerQuery},
        {GSourceMsg::kImportText, GSourceMsg::kImportText, Route::kBrain},
        // Page messages.
        {GPageMsg::kGetCurrentPageObjectPtr, GPageMsg::kGetCurrentPageObjectPtr,
         Route::kPointerQuery},
        {GPageMsg::kGetCurrentPageID, GPageMsg::kGetCurrentPageStdObjectPtr, Route::kDocument},
        {GPageMsg::kOvalOptions, GPageMsg::kOvalOptions, Route::kCurrentPage},
        {GPageMsg::kRectangleOptions, GPageMsg::kRectangleOptions, Route::kCurrentPage},
        {GPageMsg::kTableOptions, GPageMsg::kTableOptions, Route::kCurrentPage},
        {GPageMsg::kTextOptions, GPageMsg::kTextOptions, Route::kCurrentPage},
        {GPageMsg::kNewDefaultUIObjects, GPageMsg::kNewDefaultUIObjects, Route::kBrain},
        {GPageMsg::kMoveToFront, GPageMsg::kMoveBackward, Route::kCurrentPage},
        {GPageMsg::kGroupObjects, GPageMsg::kUngroupObjects, Route::kCurrentPage},
        {GPageMsg::kSelectNext, GPageMsg::kPageOptions, Route::kCurrentPage},
        {GPageMsg::kPageLayoutView, GPageMsg::kActualSize, Route::kMainWindow},
        {GPageMsg::kActivateTableEditor, GPageMsg::kDeselectAllButThisObject, Route::kCurrentPage},
        {GPageMsg::kSelectAll, GPageMsg::kUnselectAll, Route::kCurrentPage},
        {GPageMsg::kAlignLeft, GPageMsg::kAlignSpaceEvenlyDown, Route::kCurrentPage},
        // Undo messages.
        {GUndoMsg::kUndo, GUndoMsg::kUndo, Route::kBrain},
        {GUndoMsg::kRedo, GUndoMsg::kRedo, Route::kBrain},
        {GUndoMsg::kRecordUndoFailedDialog, GUndoMsg::kEmptyUndoAndRedoStacks, Route::kBrain},
        // View messages.
        {GViewMsg::kDraw, GViewMsg::kDraw, Route::kCurrentPage},
        {GViewMsg::kRedrawSync, GViewMsg::kRedrawSync, Route::kMainWindow},
        {GViewMsg::kButtonDown, GViewMsg::kAlternateButtonDoubleClick, Route::kCurrentPage},
        {GViewMsg::kKeyBoardEvent, GViewMsg::kKeyBoardEvent, Route::kCurrentPage},
        {GViewMsg::kArrowUp, GViewMsg::kArrowRight, Route::kCurrentTarget},
        // Temporary messages.
        {GTempMsg::kGetMathEngineObjectPtr, GTempMsg::kGetTemporaryObjectsObjectPtr,
         Route::kPointerQuery},
        {GTempMsg::kAddFunctionToDataWorld, GTempMsg::kAddFunctionToDataWorld, Route::kDataWorld},
        {GTempMsg::kParseCommand, GTempMsg::kDeleteFunction, Route::kMathEngine},
        {GTempMsg::kWriteToXMBLStream, GTempMsg::kWriteToXMBLStream, Route::kDocument},
        {GTempMsg::kCountExamine, GTempMsg::kCountIntegral, Route::kCurrentPage},
    };
    // The commands that make a page object of each kind go to the page.
    if (IsPageObjectCreationCommand(message))
        return Route::kCurrentPage;
    // Reached only by messages that are not page object creation commands, so for those commands
    // the test above takes precedence over the rows.
    for (const RouteRange& range : kRoutes) {
        if (message >= range.m_nFirst && message <= range.m_nLast)
            return range.m_Route;
    }
    // No match is an ordinary result, not an error: RouteMessage then offers the message to the
    // managers.
    return Route::kDefault;
}

// Turns the route into the object that would get the message. Null can mean that the object does
// not exist at the moment or that the route has no single receiver, and the caller cannot tell
// these apart. RouteMessage uses this for the manager routes only and handles the other routes
// itself.
GStdObject* GApplicationAssembly::ReceiverOf(int32_t message)
{
    switch (RouteOf(message)) {
    case Route::kBrain: return this;
    case Route::kDocument: return GetDocument();
    case Route::kDataWorld: return GetDataWorld();
    case Route::kMainWindow: return GetMainWindow();
    case Route::kMathEngine: return GetMathEngine();
    case Route::kSourceServer: return GetSourceServer();
    case Route::kCurrentPage: return GetCurrentPage();
    // The brain keeps the target as a type and an identifier, not as a pointer, so the object is
    // looked up anew on each call.
    case Route::kCurrentTarget:
        return GetObjectPtrFromObjectRef(m_CurrentTarget.m_nType, m_CurrentTarget.m_nID);
    // A pointer query is answered by the brain without passing the message on, and a message on
    // the default route may visit several managers, so neither has one receiver to name.
    case Route::kPointerQuery:
    case Route::kDefault: break;
    }
    return nullptr;
}

// ---- Router ----

int32_t GApplicationAssembly::Message(int32_t message, void* data)
{
    // The scope must be a named local: it has to live until RouteMessage has returned or thrown.
    // As an unnamed temporary it would end before the routing starts.
    OutermostMessageScope scope(m_nOutermostMessage, message);
    return RouteMessage(message, data);
}

// Carries out the route that RouteOf chose. The answer of the brain's handler, of a manager or of
// the current target goes back to the sender; the page route is the exception. Code that must have
// the outermost message recorded has to enter through Message, since nothing is recorded here.
int32_t GApplicationAssembly::RouteMessage(int32_t message, void* data)
{
    switch (RouteOf(message)) {
    case Route::kBrain: return HandleBrainMessage(message, data);
    // These routes differ only in the receiver, which ReceiverOf finds by working out the route a
    // second time. A missing manager arrives as null and is dealt with in SendToManager.
    case Route::kDocument:
    case Route::kDataWorld:
    case Route::kMainWindow:
    case Route::kMathEngine:
    case Route::kSourceServer: return SendToManager(ReceiverOf(message), message, data);
    case Route::kCurrentPage: {
        // The page's own answer is not passed back.
        GPage* page = GetCurrentPage();
        if (AssertCheck(page != nullptr, kSourceName, __LINE__))
            page->Message(message, data);
        // The sender gets 0 both when the page handled the message and when there was no page, so
        // a result from the page has to travel through the data.
        return 0;
    }
    case Route::kCurrentTarget:
        // The target is addressed by reference, with no pointer or null test here, and its answer
        // is passed back, unlike the page's.
        return SendMessageToObjectRef(m_CurrentTarget.m_nType, m_CurrentTarget.m_nID, message,
                                      data);
    case Route::kPointerQuery: return AnswerPointerQuery(message, data);
    case Route::kDefault: break;
    }
    // Only the default route leaves the switch by break; the other cases have returned.
    return OfferMessageToManagers(message, data);
}

// For messages that belong to one fixed manager. The manager is null before the assembly makes it
// and while it is being destroyed; the check then fails and the message is dropped with 0, which a
// sender cannot tell from a manager's own answer of 0.
int32_t GApplicationAssembly::SendToManager(GStdObject* manager, int32_t message, void* data)
{
    if (!AssertCheck(manager != nullptr, kSourceName, __LINE__))
        return 0;
    return manager->Message(message, data);
}

// A non-zero answer claims the message. If the data world answers 0 and the document answers 5,
// the result is 5 and the remaining managers do not see the message. A manager that wants the
// later ones to see it must therefore answer 0. All of them get the same data pointer, so what one
// writes there is visible to the next.
int32_t GApplicationAssembly::OfferMessageToManagers(int32_t message, void* data)
{
    // The pointers are read once, before the first manager is called, so the managers must stay
    // alive until the loop ends.
    GStdObject* const managers[] = {GetDataWorld(),  GetDocument(),     GetMathEngine(),
                                    GetMainWindow(), GetSourceServer(), GetTemporaryObjects()};
    for (GStdObject* manager : managers) {
        // An absent manager is passed over without an assertion, unlike in SendToManager, because
        // no particular manager is expected to take the message.
        if (manager == nullptr)
            continue;
        const int32_t answer = manager->Message(message, data);
        if (answer != 0)
            return answer;
    }
    // Either no manager claimed the message or there was none to ask.
    return 0;
}

// The one list behind both the relaying and the collecting, so that these cover the same managers
// in the same order. It differs from the list in OfferMessageToManagers: the temporary objects are
// left out and the source server comes before the math engine. Entries may be null, and the
// callers test for that.
std::array<GStdObject*, 5> GApplicationAssembly::RelayedManagers()
{
    return {GetDataWorld(), GetDocument(), GetSourceServer(), GetMathEngine(), GetMainWindow()};
}

// Unlike an offer, a relay does not stop early: each existing manager gets the message, the
// answers are ignored and the result is 0. The flag selects which of the two subtree calls is made
// on the managers.
int32_t GApplicationAssembly::RelayToManagers(int32_t message, void* data, bool tagged)
{
    for (GStdObject* manager : RelayedManagers()) {
        if (manager == nullptr)
            continue;
        if (tagged)
            manager->SendToTaggedSubtree(message, data);
        else
            manager->SendToUntaggedSubtree(message, data);
    }
    return 0;
}

// Starts at the managers; the brain does not handle the message itself here.
int32_t GApplicationAssembly::SendToTaggedSubtree(int32_t message, void* data)
{
    return RelayToManagers(message, data, true);
}

int32_t GApplicationAssembly::SendToUntaggedSubtree(int32_t message, void* data)
{
    return RelayToManagers(message, data, false);
}

// The same vector goes to each manager in turn. The brain neither empties it first nor adds
// itself.
void GApplicationAssembly::CollectUntaggedSubtree(std::vector<GStdObject*>* objects)
{
    for (GStdObject* manager : RelayedManagers()) {
        if (manager != nullptr)
            manager->CollectUntaggedSubtree(objects);
    }
}

// The data is the address of a GStdObject* that receives the requested object (null when it
// does not exist).
int32_t GApplicationAssembly::AnswerPointerQuery(int32_t message, void* data)
{
    // This is the only failure reported. A missing object still gives 0 with null in the sender's
    // slot, so the sender has to test the pointer as well as the answer.
    if (data == nullptr)
        return -1;
    // The slot behind the data must really be a GStdObject*, because it is written through that
    // type. A sender that wants a GDocument* receives the base pointer first and converts it
    // afterwards.
    GStdObject* object = nullptr;
    switch (message) {
    case GDataMsg::kGetDataWorldObjectPtr: object = GetDataWorld(); break;
    case GDocMsg::kGetDocumentObjectPtr: object = GetDocument(); break;
    case GQZMsg::kGetDataBrowserObjectPtr: object = GetDataBrowser(); break;
    case GSourceMsg::kGetSourceServerObjectPtr: object = GetSourceServer(); break;
    case GPageMsg::kGetCurrentPageObjectPtr: object = GetCurrentPage(); break;
    case GTempMsg::kGetMathEngineObjectPtr: object = GetMathEngine(); break;
    case GTempMsg::kGetMainWindowObjectPtr: object = GetMainWindow(); break;
    case GTempMsg::kGetTemporaryObjectsObjectPtr: object = GetTemporaryObjects(); break;
    // The last row of pointer queries in RouteOf is a range, so an identifier inside it without a
    // case here would end up at this point and be answered with null.
    default: break;
    }
    *static_cast<GStdObject**>(data) = object;
    return 0;
}

// ---- The brain's own handlers ----

int32_t GApplicationAssembly::HandleBrainMessage(int32_t message, void* data)
{
    // The data has no type of its own: each case casts it to the type noted beside it, and nothing
    // verifies this at run time, so the sender must pass exactly that type. Null is treated case
    // by case: some answer -1, some do nothing and answer 0, and for some null is a request of its
    // own.
    switch (message) {
    case GCoreMsg::kFileQuit: Quit(); return 0;
    // Null data is ignored here and still answered with 0, whereas the current target queries
    // below answer -1.
    case GCoreMsg::kGetOSApplicationPtr:  // data: void* to fill
        if (data != nullptr)
            *static_cast<void**>(data) = m_pOSApplication;
        return 0;
    case GCoreMsg::kAppDestroyedCheck: return m_bDestroyed ? -1 : 0;
    case GCoreMsg::kTestMemoryFailure: Platform::GetMemoryCheck().TestMemory(); return 0;
    case GCoreMsg::kAllocateLowMemoryBuffer: AllocateLowMemoryBuffer(); return 0;
    case GCoreMsg::kFreeLowMemoryBuffer: FreeLowMemoryBuffer(); return 0;
    // Ownership passes to the brain with the message, so the sender must not use or delete the
    // pointer afterwards. Null is harmless, since deleting a null pointer does nothing.
    case GCoreMsg::kDeleteMemoryExceptionPtr:  // data: new std::exception_ptr, handed over
        delete static_cast<std::exception_ptr*>(data);
        return 0;
    // The built object comes back in the request's m_pResult, so the request must stay alive until
    // the answer returns.
    case GCoreMsg::kAllocateStdObject:  // data: GAllocateStdObjectRequest
        return AllocateStdObject(data);
    case GCoreMsg::kSetCurrentTarget:  // data: GObjectRef
        if (data == nullptr)
            return -1;
        SetCurrentTarget(*static_cast<GObjectRef*>(data));
        return 0;
    case GCoreMsg::kGetCurrentTarget:  // data: GObjectRef to fill
        if (data == nullptr)
            return -1;
        *static_cast<GObjectRef*>(data) = m_CurrentTarget;
        return 0;
    // GetDeepCurrentTarget sends this same identifier on to the current target and takes the
    // reference it fills in only if the answer is 1; otherwise the result is the current target
    // itself. The 0 returned here only says that the data was filled.
    case GCoreMsg::kGetDeepCurrentTarget:  // data: GObjectRef to fill
        if (data == nullptr)
            return -1;
        *static_cast<GObjectRef*>(data) = GetDeepCurrentTarget();
        return 0;
    // Null selects the other form of the command instead of being an error.
    case GCoreMsg::kDebugTrace:  // data: std::string to write, or none for the object dump
        if (data != nullptr)
            WriteDebugTrace(*static_cast<std::string*>(data));
        else
            DebugTrace();
        return 0;
    case GCoreMsg::kExecuteMessageScript:  // data: std::string script, or none
        ExecuteMessageScript(data);
        return 0;
    case GCoreMsg::kSetCursorType:  // data: int32 cursor code
        if (data == nullptr)
            return -1;
        SetCursorType(*static_cast<int32_t*>(data));
        return 0;
    case GCoreMsg::kMessageToUser:  // data: std::string
        if (data != nullptr)
            MessageBoxOK(*static_cast<std::string*>(data));
        return 0;
    case GDataMsg::kNewDefaultDataSet:
        // The message goes straight to the data world. Sent through the brain again, it would be
        // routed back to this case without end. The data world's answer is dropped, and without a
        // data world nothing happens and no check fails.
        if (GetDataWorld() != nullptr)
            GetDataWorld()->Message(message, data);
        return 0;
    case GDocMsg::kNewDefaultContent: return NewDefaultContent(data);
    case GDocMsg::kFileNew: FileNew(); return 0;
    case GQZMsg::kFileExportText: return FileExportText();
    case GQZMsg::kHelpTips: ShowHelpTips(); return 0;
    case GGraphMsg::kHandleAutoscale: HandleAutoscale(false); return 0;
    case GGraphMsg::kHandleAutoscale_From0: HandleAutoscale(true); return 0;
    case GDocMsg::kUserPreferences: DoPreferencesDialog(); return 0;
    case GQZMsg::kImportFromTICalculator: return ImportFromTICalculator();
    case GQZMsg::kSetPageAsCurrentTarget: SetPageAsCurrentTarget(); return 0;
    case GQZMsg::kSetDataBrowserAsCurrentTarget: SetDataBrowserAsCurrentTarget(); return 0;
    case GSourceMsg::kImportText:  // data: GTextFileInput, or none
        return ImportText(data);
    case GPageMsg::kNewDefaultUIObjects:
        // Handed on directly, as for the default data set above: the document's answer is dropped
        // and a missing document is passed over.
        if (GetDocument() != nullptr)
            GetDocument()->Message(message, data);
        return 0;
    case GDataMsg::kGetSelectedDataSets:  // data: std::vector<int32_t> to fill
        GetSelectedDataSets(static_cast<std::vector<int32_t>*>(data));
        return 0;
    // The order matters: the sources are brought up to date only after the undo has put the
    // earlier state back, and the refresh is posted last, to be handled from the queue instead of
    // inside this command.
    case GUndoMsg::kUndo:
        PerformUndo();
        BringSourcesUpToDate();
        PostAsyncMessage(GFixedObjectID::kBrain, GViewMsg::kRefresh);
        return 0;
    case GUndoMsg::kRedo:
        // Only the redo itself depends on the setting. With redo switched off, the sources are
        // still brought up to date and the refresh is still posted.
        if (IsRedoEnabled())
            PerformRedo();
        BringSourcesUpToDate();
        PostAsyncMessage(GFixedObjectID::kBrain, GViewMsg::kRefresh);
        return 0;
    case GUndoMsg::kRecordUndoFailedDialog: {
        // Cancel is the starting value, so it is also the answer if the dialog returns without
        // storing a choice.
        int32_t choice = GRecordUndoFailedChoice::kCancelAction;
        GRunRecordUndoFailedDialog(&choice);
        // The answer is the user's choice itself, not a success code.
        return choice;
    }
    case GUndoMsg::kPurgeUndo: return PurgeUndo();
    case GUndoMsg::kPurgeRedo: return PurgeRedo();
    case GUndoMsg::kEmptyUndoAndRedoStacks: EmptyUndoAndRedo(); return 0;
    // A brain route added to RouteOf without a case here ends at this point: the message does not
    // go on to the managers, and the sender gets the same 0 as for a handled one.
    default:
        // A message routed here that has no case of its own: nothing is done.
        NoteUnhandledMessage(*this, message);
        return 0;
    }
}

// Shared by undo and redo. Without a source server there is nothing to update, so its absence
// passes without a check.
void GApplicationAssembly::BringSourcesUpToDate()
{
    if (GSourceServer* server = GetSourceServer())
        server->BringSourcesUpToDate();
}

// Serves both forms of the import command: with a text file input from the sender, or with none.
// Both go directly to the source server, because this identifier sent through the brain would come
// back to this method.
int32_t GApplicationAssembly::ImportText(void* data)
{
    GSourceServer* server = GetSourceServer();
    // A missing server ends the import with 0; the sender sees no error code.
    if (!AssertCheck(server != nullptr, kSourceName, __LINE__))
        return 0;
    // The sender's input is passed on unchanged, including its own undo setting.
    if (data != nullptr)
        return server->Message(GSourceMsg::kImportText, data);
    // Stands in for the input the sender left out. It is a local object, so its address is valid
    // only until the server's Message returns.
    GTextFileInput noFile;
    // Set explicitly, so that an import started without data asks for undo recording.
    noFile.m_bRecordUndo = true;
    return server->Message(GSourceMsg::kImportText, &noFile);
}
