/*
 * Answers, each time it is asked, whether a menu command can run now and, for some commands, which
 * check mark and text its item shows. Nothing is stored between calls: each rule starts from the
 * application brain, goes on to its current target, current page, document or undo levels, and
 * packs the answer into a CWinCommandState or a plain bool. Target rules put the question to the
 * object itself through the enabling query, while page rules count or walk the page's objects. A
 * missing brain or page gives a disabled state or false, except in the settings rule, which stays
 * enabled and falls back to the untitled name.
 */
#include "WSource/Shell/CWinCommandRules.h"

#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GUIFitFunctionHolder.h"
#include "Resources/StringIDs.h"
#include "WSource/Shell/PlainText.h"

namespace {

// The one reply to the enabling query that counts as yes; any other value, 1 included, leaves the
// command disabled.
constexpr int32_t kYes = 2;

constexpr const char* kDeleteKeyText = "\tDel";

// The item text made at run time, with the letter its item has in the menu.
std::string WithMnemonic(const std::string& text, char mnemonic)
{
    return PlainText::MenuText(QString::fromStdString(text), QLatin1Char(mnemonic)).toStdString();
}

// Asks whether the object could take the message without sending it that message: the query is
// what is sent, and the message in question travels as its data.
bool AnswersYes(const GObjectRef& ref, int32_t message)
{
    // The query takes a pointer to its data, so the identifier needs a variable of its own.
    int32_t asked = message;
    return SendMessageToObjectRef(ref.m_nType, ref.m_nID, GCoreMsg::kIsEnabledForMessage, &asked) ==
           kYes;
}

GPage* CurrentPage()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetCurrentPage() : nullptr;
}

// Must list the same messages as ToolState. One listed only here would read -1 from every graph
// and always show as unchecked; one listed only there would never get a check state.
bool IsOnOffTool(int32_t message)
{
    return message == GGraphMsg::kExamineOn || message == GGraphMsg::kTangentOn ||
           message == GGraphMsg::kInterpolateOn || message == GGraphMsg::kLegendOn;
}

// The graph's state of an on/off tool; -1 for the tools that are not on/off.
int ToolState(const GUIGraph& graph, int32_t message)
{
    switch (message) {
    case GGraphMsg::kExamineOn: return graph.IsExamineOn() ? 1 : 0;
    case GGraphMsg::kTangentOn: return graph.GetShowTangent() ? 1 : 0;
    case GGraphMsg::kInterpolateOn: return graph.GetInterpolate() ? 1 : 0;
    case GGraphMsg::kLegendOn: return graph.GetShowLegend() ? 1 : 0;
    default: return -1;
    }
}

}  // namespace

CWinCommandState CWinCommandRules::Enabled(bool enabled)
{
    CWinCommandState state;
    state.m_bEnabled = enabled;
    return state;
}

bool CWinCommandRules::TargetAnswersYes(int32_t message)
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr && AnswersYes(brain->GetCurrentTarget(), message);
}

bool CWinCommandRules::DeepOrTargetAnswersYes(int32_t message)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return false;
    // The current target is asked only when the deep target does not say yes.
    return AnswersYes(brain->GetDeepCurrentTarget(), message) ||
           AnswersYes(brain->GetCurrentTarget(), message);
}

// The deep target goes first because only its yes leads to the item being renamed. When the answer
// comes from the current target instead, m_Text stays unset.
CWinCommandState CWinCommandRules::EditCommand(int32_t message)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return Enabled(false);
    const GObjectRef deep = brain->GetDeepCurrentTarget();
    if (!AnswersYes(deep, message))
        return Enabled(AnswersYes(brain->GetCurrentTarget(), message));
    CWinCommandState state = Enabled(true);
    // Only a data table gets the "Cells" wording. Clear also drops it while the table is being
    // edited in place; Delete keeps it.
    const bool table = deep.m_nType == GObjectTypeCode::kPageTable;
    if (message == GCoreMsg::kEditDelete)
        state.m_Text =
            WithMnemonic(LoadResourceString(table ? GStringID::kDeleteCells : GStringID::kDelete) +
                             kDeleteKeyText,
                         'e');
    else if (message == GCoreMsg::kEditClear)
        state.m_Text =
            WithMnemonic(LoadResourceString(table && !IsTableEditActive() ? GStringID::kClearCells
                                                                          : GStringID::kClear),
                         'l');
    return state;
}

CWinCommandState CWinCommandRules::GraphTool(int32_t message, bool needsColumnTrace)
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return Enabled(false);
    GUIObjectList graphs = page->GetSelectedGraphs(false);
    if (graphs.empty())
        graphs = page->GetAllGraphs();
    // One able graph is enough to enable the tool, but that same graph must pass both the message
    // test and the column trace test.
    CWinCommandState state;
    // -1 means no state has been taken yet, which cannot clash with an on/off tool's 0 or 1.
    // Graphs with states 1, 0 set common to 1, then differ, and give check state 2; states 1, 1
    // give 1. With no graphs at all the result is 0.
    int common = -1;
    bool differ = false;
    for (GUIObject* object : graphs) {
        auto* graph = dynamic_cast<GUIGraph*>(object);
        if (graph == nullptr)
            continue;
        if (graph->IsEnabledForMessage(message) &&
            (!needsColumnTrace || graph->CountColumnTraces() > 0))
            state.m_bEnabled = true;
        const int toolState = ToolState(*graph, message);
        if (common == -1)
            common = toolState;
        else if (toolState != common)
            differ = true;
    }
    if (IsOnOffTool(message))
        state.m_nCheck = differ ? 2 : (common == 1 ? 1 : 0);
    return state;
}

bool CWinCommandRules::PageHasSelected(int32_t type)
{
    GPage* page = CurrentPage();
    return page != nullptr && page->CountSelectedObjectsOfType(type) > 0;
}

bool CWinCommandRules::PageHas(int32_t type)
{
    GPage* page = CurrentPage();
    return page != nullptr && page->CountObjectsOfType(type) > 0;
}

CWinCommandState CWinCommandRules::Undo()
{
    GApplicationBrain* brain = GetApplicationBrain();
    // Entries on the stack are not enough: with undo levels at 0 the item is disabled and reads as
    // unable to undo.
    const bool possible = brain != nullptr && GetUndoStackSize() > 0 && brain->GetUndoLevels() >= 1;
    CWinCommandState state = Enabled(possible);
    state.m_Text =
        WithMnemonic((possible ? GetUndoMenuText() : LoadResourceString(GStringID::kCantUndo)) +
                         LoadResourceString(GStringID::kUndoKey),
                     'u');
    return state;
}

CWinCommandState CWinCommandRules::Redo()
{
    GApplicationBrain* brain = GetApplicationBrain();
    // The redo stack is tested, but the limit is the same undo levels setting that governs undo.
    const bool possible = brain != nullptr && GetRedoStackSize() > 0 && brain->GetUndoLevels() >= 1;
    CWinCommandState state = Enabled(possible);
    state.m_Text =
        WithMnemonic((possible ? GetRedoMenuText() : LoadResourceString(GStringID::kCantRedo)) +
                         LoadResourceString(GStringID::kRedoKey),
                     'r');
    return state;
}

CWinCommandState CWinCommandRules::FileSettings()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    // No brain, no document and a document without a file name all end in the same empty string,
    // so one test covers them.
    std::string name = document != nullptr ? document->GetUserFileName() : std::string();
    if (name.empty())
        name = LoadResourceString(GStringID::kUntitled);
    else
        name = GetFileNameFromPath(name);
    CWinCommandState state = Enabled(true);
    // The file's name is shown as it is: an ampersand in it is no mnemonic; the item's letter is
    // the F of "For".
    state.m_Text = WithMnemonic(LoadResourceString(GStringID::kSettingsFor) + name + "...", 'f');
    return state;
}

// True as soon as one selected fit matches, so with a linear and a curve fit both selected it
// holds for either argument.
bool CWinCommandRules::SelectedFitIs(bool linear)
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return false;
    for (int32_t id : page->GetSelectedObjectIDsOfType(GObjectTypeCode::kPageHelperDataCurveFit)) {
        // An ID that does not lead to a fit holder casts to null and is passed over.
        const auto* fit = dynamic_cast<GUIFitFunctionHolder*>(GetDocumentObjectPtr(id));
        if (fit != nullptr && fit->IsLinearFit() == linear)
            return true;
    }
    return false;
}

bool CWinCommandRules::IsTableEditActive()
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return false;
    // The type is checked before the lookup, so an in-place edit in another kind of object does
    // not count.
    const GObjectRef deep = brain->GetDeepCurrentTarget();
    if (deep.m_nType != GObjectTypeCode::kPageTable)
        return false;
    const auto* table = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(deep.m_nID));
    return table != nullptr && table->IsEditActive();
}
