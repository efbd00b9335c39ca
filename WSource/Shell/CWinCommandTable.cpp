/*
 * Builds the main window's command table out of rows that pair an identifier and its menu text
 * with an action and an update rule. Both are closures: building the table sends no message and
 * asks no object, and the brain, document and page are looked up when a closure runs, so the rows
 * stay valid when the current page changes. Many actions just forward a message, while others call
 * the frame, the application or a dialog. The rules return a CWinCommandState that carries the
 * enabling and, for some items, a check mark. The groups append to one shared vector, and nothing
 * here rejects an identifier used twice.
 */
#include "WSource/Shell/CWinCommandTable.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinDbgSendMessageDlg.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinCommandBuilders.h"
#include "WSource/Shell/CWinTavik.h"

using namespace CWinCommandBuilders;
using Rules = CWinCommandRules;

namespace {

// Fetches the document anew on each call, so no closure holds a pointer that could outlive it. The
// result is null without a brain, and the callers in this file test for that before they use it.
GDocument* Document()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDocument() : nullptr;
}

// Works like Document() for the page. PageRule and AutoscaleRule do the null test, so the rules
// handed to PageRule can take a reference.
GPage* CurrentPage()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetCurrentPage() : nullptr;
}

// Turns a plain question about a page into an update rule. The parameter is a function pointer, so
// only lambdas without captures can be passed; a rule that needs a captured value has to be
// written as a full closure, as AutoscaleRule is.
CWinCommand::Update PageRule(bool (*rule)(GPage&))
{
    return [rule](CWinMainFrame&) {
        // The page is looked up when the rule runs, not when the table is built. Without a page
        // the && stops before the rule is called, and the item is disabled.
        GPage* page = CurrentPage();
        return Rules::Enabled(page != nullptr && rule(*page));
    };
}

// The topic is captured by value, so the closure does not depend on the variable or array element
// it was built from.
CWinCommand::Action Help(GHelpTopic topic)
{
    return [topic](CWinMainFrame&) { ShowHelp(topic); };
}

// The autoscale items are checked by the document's autoscale-from-zero setting.
CWinCommand::Update AutoscaleRule(std::optional<bool> checkedWhenFromZero)
{
    // The optional has three meanings. False checks the item while the setting is off, true checks
    // it while the setting is on, and nullopt leaves m_nCheck as Rules::Enabled set it. With the
    // setting on, the row built with false gets 0 and the row built with true gets 1, so the two
    // menu items act as a pair with one of them checked.
    return [checkedWhenFromZero](CWinMainFrame&) {
        GPage* page = CurrentPage();
        // The enabling is the same for all three autoscale rows: the page is asked about
        // kAutoscale, although two of the rows send other messages.
        CWinCommandState state =
            Rules::Enabled(page != nullptr && page->IsEnabledForMessage(GGraphMsg::kAutoscale));
        GDocument* document = Document();
        // Without a document the setting is unknown, so the check is left alone rather than set to
        // 0.
        if (checkedWhenFromZero.has_value() && document != nullptr)
            state.m_nCheck = document->GetAutoscaleFromZero() == *checkedWhenFromZero ? 1 : 0;
        return state;
    };
}

}  // namespace

// Each call makes a new table and hands it to the caller by value. The rows stand in the order of
// these calls, and within a group in the order they are written. A new group needs a call here as
// well as its declaration, or its commands never reach the table.
std::vector<CWinCommand> CWinCommandTable::Build()
{
    std::vector<CWinCommand> table;
    AddFileCommands(table);
    AddEditCommands(table);
    AddDataCommands(table);
    AddAnalyzeCommands(table);
    AddInsertAndOptionsCommands(table);
    AddPageCommands(table);
    AddHelpAndHiddenCommands(table);
    return table;
}

// A row is an aggregate filled by position: identifier, text, prelude, action, update rule and,
// where given, MayTakeLong. Leaving out a middle value would shift the later ones, so only the
// last may be omitted. The text after \t is the shortcut shown in the menu.
void CWinCommandTable::AddFileCommands(std::vector<CWinCommand>& table)
{
    // A factory: the outer lambda runs while the table is built and fixes the message, and the
    // inner one runs when the command is chosen. It lets the Print item and the two direct print
    // rows share frame.Print with different messages.
    const auto print = [](int32_t message) {
        return [message](CWinMainFrame& frame) { frame.Print(message); };
    };
    // Only the row with identifier 1974 uses this rule, and it is disabled while the printer's
    // page bounds are empty. The Print item and Print Direct are always enabled, even though Print
    // Direct sends the same message as 1974.
    const auto printerHasPage = [](CWinMainFrame&) {
        return Rules::Enabled(!GDrawing::GetPrinterPageBounds().IsEmpty());
    };
    table.insert(
        table.end(),
        {
            {1985, "&New\tCtrl+N", P, Send(GDocMsg::kFileNew), Basic()},
            {1984, "&Open...\tCtrl+O", P, Send(GDocMsg::kFileOpen), Basic(), MayTakeLong},
            {1982, "&Save...\tCtrl+S", P, Send(GDocMsg::kFileSave), Basic(), MayTakeLong},
            {1981, "Save &As...", P, Send(GDocMsg::kFileSaveAs), Basic(), MayTakeLong},
            {1979, "&TI Calculator or Xandel/CBL...", P, Send(GQZMsg::kImportFromTICalculator),
             Basic(), MayTakeLong},
            {1978, "T&ext File...", P, Send(GSourceMsg::kImportText), Always(), MayTakeLong},
            {1977, "&Export as Text...", P, Send(GQZMsg::kFileExportText), Always(), MayTakeLong},
            {1975, "Page Set&up...", P, [](CWinMainFrame& frame) { frame.PageSetup(); }, Always()},
            {2118, "Prin&ting Options...", P, Send(GQZMsg::kPrintOptions), Always()},
            {2175, "Print Pre&view...", P,
             [](CWinMainFrame& frame) { frame.GetChildView()->PrintPreview(); }, Always(),
             MayTakeLong},
            {2194, "&Print...\tCtrl+P", P, print(GDocMsg::kFilePrint), Always(), MayTakeLong},
            {2119, "Print &Data Table... ", P, Send(GQZMsg::kFilePrintData),
             Has(GObjectTypeCode::kPageTable), MayTakeLong},
            {2356, "Print &Graph...", P, Send(GQZMsg::kFilePrintGraph),
             PageRule([](GPage& page) { return !page.GetAllGraphs().empty(); }), MayTakeLong},
            {2167, "P&references...", P, Send(GDocMsg::kUserPreferences), Always()},
            {2168, "Settings &for <filename>...", P, Send(GDocMsg::kFileSettings),
             [](CWinMainFrame&) { return Rules::FileSettings(); }},
            {57665, "E&xit", P, Send(GCoreMsg::kFileQuit), Always()},
            // The toolbar's Print button and the print-direct command print without asking.
            {1974, "Print", P, print(GDocMsg::kFilePrintNoDialog), printerHasPage, MayTakeLong},
            {57607, "Print Direct", P, print(GDocMsg::kFilePrintNoDialog), Always(), MayTakeLong},
        });
}

// Here the message that acts is in general also the message asked about, so a row names it twice
// and the two must be changed together. Undo and Redo instead take their whole state from
// CWinCommandRules, and Paste calls the frame but is enabled by kEditPaste. Select Next and Select
// Previous ask the current page and are disabled when there is none.
void CWinCommandTable::AddEditCommands(std::vector<CWinCommand>& table)
{
    table.insert(
        table.end(),
        {
            {1966, "&Undo\tCtrl+Z", P, Send(GUndoMsg::kUndo),
             [](CWinMainFrame&) { return Rules::Undo(); }, MayTakeLong},
            {1986, "&Redo\tCtrl+Y", P, Send(GUndoMsg::kRedo),
             [](CWinMainFrame&) { return Rules::Redo(); }, MayTakeLong},
            {1964, "Cu&t\tCtrl+X", P0, Send(GCoreMsg::kEditCut), Edit(GCoreMsg::kEditCut),
             MayTakeLong},
            {1965, "&Copy\tCtrl+C", P0, Send(GCoreMsg::kEditCopy), Edit(GCoreMsg::kEditCopy),
             MayTakeLong},
            {2038, "&Duplicate\tCtrl+D", P, Send(GCoreMsg::kEditDuplicate),
             Edit(GCoreMsg::kEditDuplicate), MayTakeLong},
            {1969, "&Paste\tCtrl+V", None, [](CWinMainFrame& frame) { frame.Paste(); },
             Edit(GCoreMsg::kEditPaste), MayTakeLong},
            {1987, "C&lear Cells", P0, Send(GCoreMsg::kEditClear), Edit(GCoreMsg::kEditClear),
             MayTakeLong},
            {2137, "D&elete\tDel", P0, Send(GCoreMsg::kEditDelete), Edit(GCoreMsg::kEditDelete),
             MayTakeLong},
            {1988, "&Select All\tCtrl+A", P0, Send(GCoreMsg::kEditSelectAll),
             Deep(GCoreMsg::kEditSelectAll)},
            {2266, "Select &Next\tCtrl-Tab", P, Send(GPageMsg::kSelectNext),
             PageRule([](GPage& page) { return page.IsEnabledForMessage(GPageMsg::kSelectNext); })},
            {2268, "Select Pre&vious\tCtrl-Shift-Tab", P, Send(GPageMsg::kSelectPrevious),
             PageRule(
                 [](GPage& page) { return page.IsEnabledForMessage(GPageMsg::kSelectPrevious); })},
            {2185, "Str&ike Through Data Cells", P, Send(GCoreMsg::kStrikeThroughDataCells),
             [](CWinMainFrame&) {
                 GApplicationBrain* brain = GetApplicationBrain();
                 // The current target is a type and identifier pair, not a pointer, so it has to
                 // be resolved before the object can be asked. A target that resolves to nothing
                 // disables the item.
                 const GObjectRef target = brain->GetCurrentTarget();
                 GStdObject* object = GetObjectPtrFromObjectRef(target.m_nType, target.m_nID);
                 return Rules::Enabled(object != nullptr && object->IsEnabledForMessage(
                                                                GCoreMsg::kStrikeThroughDataCells));
             }},
            {2186, "Rest&ore Data Cells", None, Send(GCoreMsg::kRestoreDataCells),
             [](CWinMainFrame&) {
                 GApplicationBrain* brain = GetApplicationBrain();
                 // Unlike the strike-through row, this one starts from the deep target and asks by
                 // message instead of through a pointer.
                 const GObjectRef deep = brain->GetDeepCurrentTarget();
                 // The question travels as a pointer to the message number, so it needs a variable
                 // whose address can be taken. Only an answer of kYes enables the item; any other
                 // result leaves it disabled.
                 int32_t asked = GCoreMsg::kRestoreDataCells;
                 return Rules::Enabled(SendMessageToObjectRef(deep.m_nType, deep.m_nID,
                                                              GCoreMsg::kIsEnabledForMessage,
                                                              &asked) == GMessageResult::kYes);
             }},
        });
}

// The rows fall into three kinds. Tools that switch on and off go through the frame, new
// integrals, statistics and fits use the Page builder, and zoom and autoscale are sent directly.
// Both fit rows pass an additional true to Graph, which the other rows leave at its default.
void CWinCommandTable::AddAnalyzeCommands(std::vector<CWinCommand>& table)
{
    // The action carries the on-or-off message, while the matching rule asks about the plain on
    // message: Examine toggles with kExamineOnOrOff but is enabled by kExamineOn. A new tool needs
    // both messages.
    const auto toggle = [](int32_t message) {
        return [message](CWinMainFrame& frame) { frame.ToggleGraphTool(message); };
    };
    table.insert(table.end(),
                 {
                     {2088, "&Examine\tCtrl+E", P, toggle(GGraphMsg::kExamineOnOrOff),
                      Graph(GGraphMsg::kExamineOn), MayTakeLong},
                     {2141, "Inte&rpolate", P, toggle(GGraphMsg::kInterpolateOnOrOff),
                      Graph(GGraphMsg::kInterpolateOn), MayTakeLong},
                     {2125, "&Tangent", P, toggle(GGraphMsg::kTangentOnOrOff),
                      Graph(GGraphMsg::kTangentOn), MayTakeLong},
                     {2126, "I&ntegral", P, Page(GGraphMsg::kNewIntegral),
                      Graph(GGraphMsg::kNewIntegral), MayTakeLong},
                     {2127, "&Statistics", P, Page(GGraphMsg::kNewStatistics),
                      Graph(GGraphMsg::kNewStatistics), MayTakeLong},
                     {2017, "&Linear Fit", P, Page(GGraphMsg::kNewLinearFit),
                      Graph(GGraphMsg::kNewLinearFit, true), MayTakeLong},
                     {2019, "&Curve Fit...", P, Page(GGraphMsg::kNewCurveFit),
                      Graph(GGraphMsg::kNewCurveFit, true), MayTakeLong},
                     {2135, "Le&gend", P, toggle(GGraphMsg::kLegendOnOrOff),
                      Graph(GGraphMsg::kLegendOn), MayTakeLong},
                     {2027, "Zoom Graph &In", P, Send(GGraphMsg::kZoomIn),
                      Has(GObjectTypeCode::kPageGraphCartesian), MayTakeLong},
                     {2029, "Zoom Graph &Out", P, Send(GGraphMsg::kZoomOut),
                      Has(GObjectTypeCode::kPageGraphCartesian), MayTakeLong},
                     {2030, "A&utoscale\tCtrl-U", P, Send(GGraphMsg::kHandleAutoscale),
                      AutoscaleRule(false), MayTakeLong},
                     {2143, "Autoscale From &0", P, Send(GGraphMsg::kHandleAutoscale_From0),
                      AutoscaleRule(true), MayTakeLong},
                     {1649, "Autoscale", P,
                      [](CWinMainFrame&) {
                          GDocument* document = Document();
                          // The setting is turned into an int32_t of 0 or 1 because the message
                          // takes a pointer to one. Without a document it is 0. This command thus
                          // repeats whichever kind of autoscale the document is set to, where the
                          // two menu items each ask for a fixed kind.
                          int32_t fromZero =
                              document != nullptr && document->GetAutoscaleFromZero();
                          SendMessageToBrain(GGraphMsg::kAutoscale, &fromZero);
                      },
                      AutoscaleRule(std::nullopt), MayTakeLong},
                 });
}

// The insert items are always enabled. Each options item is tied to the type of the selected
// object, so it must name the type whose options its message opens; a mismatch would still
// compile.
void CWinCommandTable::AddInsertAndOptionsCommands(std::vector<CWinCommand>& table)
{
    using namespace GObjectTypeCode;
    // Linear and curve fit options are told apart by a flag and not by an object type as the other
    // options rows are. True serves the linear row and false the curve row, and both rules call
    // the same SelectedFitIs.
    const auto fitIs = [](bool linear) {
        return [linear](CWinMainFrame&) { return Rules::Enabled(Rules::SelectedFitIs(linear)); };
    };
    table.insert(table.end(),
                 {
                     {2092, "&Graph", P, Send(GGraphMsg::kNewGraphCartesian), Always()},
                     {2094, "&Histogram", P, Send(GGraphMsg::kNewGraphHistogram), Always()},
                     {2096, "&FFT Graph", P, Send(GGraphMsg::kNewGraphFFT), Always()},
                     {1999, "&Table", P, Send(GPageMsg::kCreateNewTable), Always()},
                     {2006, "Te&xt", P, Send(GPageMsg::kCreateNewText), Always()},
                     {2075, "&Rectangle", P, Send(GPageMsg::kCreateNewRectangle), Always()},
                     {2074, "&Oval", P, Send(GPageMsg::kCreateNewOval), Always()},
                     {2097, "&Graph Options...", P, Send(GGraphMsg::kOnGraphCartesianOptions),
                      Selected(kPageGraphCartesian), MayTakeLong},
                     {2099, "&Histogram Options... ", P, Send(GGraphMsg::kOnGraphHistogramOptions),
                      Selected(kPageGraphHistogram), MayTakeLong},
                     {2101, "&FFT Graph Options...", P, Send(GGraphMsg::kOnGraphFFTOptions),
                      Selected(kPageGraphFFT), MayTakeLong},
                     {2024, "T&able Options...", P, Send(GPageMsg::kTableOptions),
                      Selected(kPageTable), MayTakeLong},
                     {2042, "Text O&ptions...", P, Send(GPageMsg::kTextOptions),
                      Selected(kPageText), MayTakeLong},
                     {2021, "&Oval Options...", P, Send(GPageMsg::kOvalOptions),
                      Selected(kPageOval), MayTakeLong},
                     {2022, "&Rectangle Options...", P, Send(GPageMsg::kRectangleOptions),
                      Selected(kPageRectangle), MayTakeLong},
                     {2198, "&Examine Options...", P, Send(GPageMsg::kHelperExamineOptions),
                      Selected(kPageHelperPointsTangent), MayTakeLong},
                     {2203, "&Integral Options...", P, Send(GPageMsg::kHelperIntegralOptions),
                      Selected(kPageHelperDataIntegral), MayTakeLong},
                     {2200, "&Statistics Options...", P, Send(GPageMsg::kHelperStatisticsOptions),
                      Selected(kPageHelperDataStatistics), MayTakeLong},
                     {2201, "&Linear Fit Options...", P, Send(GPageMsg::kHelperLinearFitOptions),
                      fitIs(true), MayTakeLong},
                     {2202, "&Curve Fit Options...", P, Send(GPageMsg::kHelperCurveFitOptions),
                      fitIs(false), MayTakeLong},
                     {2199, "Legen&d Options...", P, Send(GPageMsg::kHelperLegendOptions),
                      Selected(kPageHelperLegend), MayTakeLong},
                 });
}

// Update rules in this group compare counts taken from the document or page. Grouping needs at
// least two selected objects, while Lock and Unlock count only the selected objects that are still
// unlocked or already locked, so a mixed selection enables both. Auto Arrange needs one object on
// the page, selected or not.
void CWinCommandTable::AddPageCommands(std::vector<CWinCommand>& table)
{
    // One rule shared by the four commands that change the stacking order. With 5 objects on the
    // page it holds for 0 to 4 selected and fails for 5, when no object is left to move past. On
    // an empty page 0 < 0 fails too.
    const auto fewerSelectedThanObjects =
        PageRule([](GPage& page) { return page.GetNumSelectedObjects() < page.GetNumChildren(); });
    table.insert(
        table.end(),
        {
            {2065, "&Previous Page", P, Send(GPageMsg::kPreviousPage),
             [](CWinMainFrame& frame) {
                 // This update rule has a side effect: asking for the state of Previous Page also
                 // rebuilds the frame's page list. The Next Page rule does not do so, so the list
                 // depends on this row being updated.
                 frame.RebuildPageList();
                 GDocument* document = Document();
                 // Page indexes start at 0, so the first page has no previous one. A missing
                 // document disables the item.
                 return Rules::Enabled(document != nullptr && document->GetCurrentPageIndex() > 0);
             }},
            {2066, "&Next Page", P, Send(GPageMsg::kNextPage),
             [](CWinMainFrame&) {
                 GDocument* document = Document();
                 // The last index is one less than the count. With 3 pages, index 1 gives 2 < 3
                 // and enables the item, while index 2 gives 3 < 3 and disables it.
                 return Rules::Enabled(document != nullptr && document->GetCurrentPageIndex() + 1 <
                                                                  document->GetNumPages());
             }},
            {kMorePages, "More...", None, [](CWinMainFrame& frame) { frame.GoToPageChooser(); },
             Always()},
            {2064, "&Add Page...", P, Send(GPageMsg::kCreateNewPage), Always()},
            {2076, "&Delete Page", P, Send(GPageMsg::kDeletePage),
             [](CWinMainFrame&) {
                 GDocument* document = Document();
                 // The last remaining page cannot be deleted from the menu: with one page 1 > 1
                 // fails.
                 return Rules::Enabled(document != nullptr && document->GetNumPages() > 1);
             }},
            {2034, "Page &Layout View", P, Send(GPageMsg::kPageLayoutView),
             [](CWinMainFrame&) {
                 GApplicationBrain* brain = GetApplicationBrain();
                 // The printer is initialized before its page bounds are read below, since the
                 // enabling depends on them.
                 GDrawing::InitializePrinter();
                 const bool on = brain->GetPageView() != 0;
                 // Turning the view on needs a printer page that is not empty. Once it is on, the
                 // item stays enabled whatever the bounds are, so the view can still be turned
                 // off.
                 CWinCommandState state =
                     Rules::Enabled(on || !GDrawing::GetPrinterPageBounds().IsEmpty());
                 state.m_nCheck = on ? 1 : 0;
                 return state;
             }},
            {2068, "Page &Options...", P, Send(GPageMsg::kPageOptions), Always()},
            {2045, "&Group\tCtrl-G", P, Send(GPageMsg::kGroupObjects),
             PageRule([](GPage& page) { return page.GetNumSelectedObjects() > 1; })},
            {2046, "&Ungroup", P, Send(GPageMsg::kUngroupObjects),
             Selected(GObjectTypeCode::kPageGroup)},
            {2189, "Move To &Front", P, Send(GPageMsg::kMoveToFront), fewerSelectedThanObjects},
            {2191, "Move F&orward", P, Send(GPageMsg::kMoveForward), fewerSelectedThanObjects},
            {2192, "Move B&ackward", P, Send(GPageMsg::kMoveBackward), fewerSelectedThanObjects},
            {2190, "Move To &Back", P, Send(GPageMsg::kMoveToBack), fewerSelectedThanObjects},
            {2195, "Lo&ck Objects", P, Send(GPageMsg::kLockObjects),
             PageRule([](GPage& page) { return page.GetNumSelectedUnlockedObjects() > 0; })},
            {2196, "Unlock O&bjects", P, Send(GPageMsg::kUnlockObjects),
             PageRule([](GPage& page) { return page.GetNumSelectedLockedObjects() > 0; })},
            {2051, "Auto A&rrange", P, Send(GPageMsg::kAutoArrange),
             PageRule([](GPage& page) { return page.GetNumChildren() > 0; })},
        });
    // Fills the identifiers from kFirstPage up to the one before kMorePages: n = 0 gives 2218 and
    // n = 19 gives 2237, followed by 2238 for "More...". The value sent is the index n, starting
    // at 0. Raising kListedItems without moving the identifiers would run into the next one.
    for (int32_t n = 0; n < kListedItems; ++n)
        table.push_back({kFirstPage + n, "", None, SendValue(GPageMsg::kGoToPage, n), Always()});

    // The align and space commands, each enabled by its own message.
    struct AlignCommand {
        int32_t m_nID;
        int32_t m_nMessage;
        const char* m_Text;
    };
    // The array is local, but each row takes its own copy of the identifier and message, and the
    // texts are string literals, which last for the whole program.
    const AlignCommand align[] = {
        {2102, GPageMsg::kAlignTop, "Align &Top"},
        {2103, GPageMsg::kAlignLeft, "Align &Left"},
        {2104, GPageMsg::kAlignRight, "Align &Right"},
        {2105, GPageMsg::kAlignBottom, "Align &Bottom"},
        {2106, GPageMsg::kAlignTopLeft, "Align T&op Left"},
        {2107, GPageMsg::kAlignTopRight, "Align To&p Right"},
        {2108, GPageMsg::kAlignBottomLeft, "Align Botto&m Left"},
        {2109, GPageMsg::kAlignBottomRight, "Align Bottom R&ight"},
        {2110, GPageMsg::kAlignCenter, "Align &Centers"},
        {2111, GPageMsg::kAlignVerticalCenter, "Align &Vertical Centers"},
        {2112, GPageMsg::kAlignHorizontalCenter, "Align &Horizontal Centers"},
        {2113, GPageMsg::kAlignSpaceEvenlyAcross, "Space Evenly &Across"},
        {2114, GPageMsg::kAlignSpaceEvenlyDown, "Space Evenly &Down"},
    };
    // One message serves as both action and question, so an align command cannot be enabled by a
    // message other than the one it sends. A new command needs only a line in the array.
    for (const AlignCommand& command : align)
        table.push_back({command.m_nID, command.m_Text, P, Send(command.m_nMessage),
                         Target(command.m_nMessage)});
}

// All rows here are always enabled, so the actions themselves must cope with a missing application
// or brain. The About and log actions do so with a test in the if statement.
void CWinCommandTable::AddHelpAndHiddenCommands(std::vector<CWinCommand>& table)
{
    table.insert(table.end(),
                 {
                     {2055, "Tabulix &Help...", P, Help(GHelpTopic::kHelpIntro), Always()},
                     {2057, "Tabulix &Tips...", P, Send(GQZMsg::kHelpTips), Always()},
                     {2188, "&About Tabulix...", None,
                      [](CWinMainFrame&) {
                          if (CWinTavik* app = CWinTavik::GetApp())
                              app->ShowAboutBox();
                      },
                      Always()},
                     {2357, "About &Quorvane...", None,
                      [](CWinMainFrame&) {
                          if (CWinTavik* app = CWinTavik::GetApp())
                              app->ShowAboutMakerBox();
                      },
                      Always()},
                     // Reached by accelerators only.
                     {2061, "Debug Trace", None, Send(GCoreMsg::kDebugTrace), Always()},
                     {2193, "Debug Send Message", None,
                      [](CWinMainFrame&) {
                          // The dialog is a local object that lives for the length of exec() and
                          // is destroyed when the action ends. It gets no parent.
                          CWinDbgSendMessageDlg dialog(nullptr);
                          dialog.exec();
                      },
                      Always()},
                     {2354, "Open Log File", None,
                      [](CWinMainFrame&) {
                          // The message box comes before the log is opened, and the brain is
                          // fetched only after it has returned. Close Log File keeps the same
                          // order.
                          MessageBoxOK(LoadResourceString(GStringID::kOpeningLogFile));
                          if (GApplicationBrain* brain = GetApplicationBrain())
                              brain->OpenLogFile();
                      },
                      Always()},
                     {2355, "Close Log File", None,
                      [](CWinMainFrame&) {
                          MessageBoxOK(LoadResourceString(GStringID::kClosingLogFile));
                          if (GApplicationBrain* brain = GetApplicationBrain())
                              brain->CloseLogFile();
                      },
                      Always()},
                 });
    // The help items of the context menus, each with its topic.
    const std::pair<int32_t, GHelpTopic> helpTopics[] = {{2204, GHelpTopic::kDataBrowser},
                                                         {2205, GHelpTopic::kCartesianGraph},
                                                         {2206, GHelpTopic::kFFTGraph},
                                                         {2207, GHelpTopic::kHistogramGraph},
                                                         {2210, GHelpTopic::kGroup},
                                                         {2212, GHelpTopic::kOval},
                                                         {2213, GHelpTopic::kPage},
                                                         {2214, GHelpTopic::kRectangle},
                                                         {2216, GHelpTopic::kRichEdit},
                                                         {2217, GHelpTopic::kTable},
                                                         {2215, GHelpTopic::kText},
                                                         {2262, GHelpTopic::kExamineOptions},
                                                         {2264, GHelpTopic::kLegendOptions},
                                                         {2267, GHelpTopic::kIntegralOptions},
                                                         {2263, GHelpTopic::kStatisticsOptions},
                                                         {2260, GHelpTopic::kLinearFitOptions},
                                                         {2261, GHelpTopic::kCurveFitOptions}};
    // These rows differ only in identifier and topic, so a new context menu topic needs just a
    // pair in the array. The array ends with this function, which is harmless because Help copies
    // the topic.
    for (const auto& [id, topic] : helpTopics)
        table.push_back({id, "Help...", None, Help(topic), Always()});
}
