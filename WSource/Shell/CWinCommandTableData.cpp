// The commands of the Data menu, its data-set and column lists, the data browser's context
// menus and the column lists of the graph and table context menus.

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinCommandBuilders.h"
#include "WSource/Shell/CWinCommandTable.h"
#include "WSource/Shell/ColumnChoices.h"

using namespace CWinCommandBuilders;
using Rules = CWinCommandRules;

namespace {

// Null without a brain, like the other lookups here. The helpers below turn that into an empty
// name, an empty list or an identifier of 0.
GDataWorld* DataWorld()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

GDataBrowser* DataBrowser()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataBrowser() : nullptr;
}

// A missing browser counts as hidden. A true result therefore also proves that DataBrowser() is
// not null, which the Delete Data Set rule relies on.
bool IsBrowserVisible()
{
    GDataBrowser* browser = DataBrowser();
    return browser != nullptr && browser->IsVisible();
}

// Sends a pointer to a single int32_t. Messages sent by SendIDs expect a pointer to a vector
// instead, so the two helpers must not be swapped: kEditColumn goes with this one, kEditColumns
// with the other.
void SendID(int32_t message, int32_t id) { SendMessageToBrain(message, &id); }

void SendIDs(int32_t message, std::vector<int> ids)
{
    // An empty list sends nothing, so callers can pass on the result of a cancelled chooser
    // without a test of their own.
    if (!ids.empty())
        SendMessageToBrain(message, &ids);
}

// Uses 0 for "no such set", so callers can test the identifier directly as a condition.
int32_t DataSetIDByName(const std::string& name)
{
    GDataWorld* world = DataWorld();
    GDataSet* set = world != nullptr ? world->FindDataSetByName(name) : nullptr;
    return set != nullptr ? set->GetID() : 0;
}

// A list's name at the index; empty past its end.
using NameList = std::vector<std::string> (GDataWorld::*)();
std::string NameAt(NameList list, std::size_t index)
{
    GDataWorld* world = DataWorld();
    if (world == nullptr)
        return {};
    // The list is read again on each call, so the index refers to the names as they are now. With
    // 3 names, index 2 gives the third and index 3 gives an empty string. The parentheses are
    // needed because a call binds tighter than ->*.
    const std::vector<std::string> names = (world->*list)();
    return index < names.size() ? names[index] : std::string();
}

std::vector<ColumnChoice> ColumnChoices()
{
    GDataWorld* world = DataWorld();
    return world != nullptr ? GetColumnChoices(*world, false) : std::vector<ColumnChoice>();
}

// The one-name chooser over a list, opened on its first unlisted name; empty when cancelled.
std::string ChooseOneName(std::vector<std::string> names, int captionID)
{
    // The vector is both input and result: it goes in with all the names, and the choice is read
    // from its front. It is taken by value, so the caller's list stays as it was.
    if (!ShowSelectOneNameDialog(names, LoadResourceString(captionID),
                                 CWinCommandTable::kListedItems) ||
        names.empty())
        return {};
    return names.front();
}

// The counterpart of ChooseOneName for several names; the dialog leaves the chosen ones in the
// vector. Cancelling gives an empty list.
std::vector<std::string> ChooseNames(std::vector<std::string> names, int captionID)
{
    if (!ShowSelectNamesDialog(names, LoadResourceString(captionID),
                               CWinCommandTable::kListedItems))
        return {};
    return names;
}

GDataBrowserState BrowserState()
{
    GDataBrowserState state;
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    return state;
}

// The first selected object of the browser when it is of the type; 0 otherwise.
int32_t FirstSelectedOfType(int32_t type, bool firstOnly)
{
    const GDataBrowserState state = BrowserState();
    // With firstOnly the loop ends after one object; otherwise it searches on through the
    // selection. For a selected column 7 followed by data set 9, asking for a data set gives 9
    // without firstOnly and 0 with it.
    for (int id : state.m_SelectedIDs) {
        if (GetDataObjectType(id) == type)
            return id;
        if (firstOnly)
            break;
    }
    return 0;
}

void EditDataSet(int32_t id) { SendID(GDataMsg::kEditDataSet, id); }
void SortDataSet(int32_t id) { SendID(GDataMsg::kSortDataSet, id); }
// The delete message takes a list, so the single identifier is wrapped in one. Columns are deleted
// with the same message.
void DeleteDataSet(int32_t id) { SendIDs(GDataMsg::kDataBrowserDelete, {id}); }

// An item of a data-set list acts on the set it names.
CWinCommand::Action DataSetAt(NameList list, int32_t index, void (*act)(int32_t id))
{
    // Captures the position, not the set: name and identifier are looked up when the item is
    // chosen. A lookup that gives 0 leaves act uncalled.
    return [list, index, act](CWinMainFrame&) {
        if (const int32_t id = DataSetIDByName(NameAt(list, index)))
            act(id);
    };
}

// The list's "More..." item acts on the set chosen from the whole list.
CWinCommand::Action ChooseDataSet(NameList list, int captionID, void (*act)(int32_t id))
{
    return [list, captionID, act](CWinMainFrame&) {
        GDataWorld* world = DataWorld();
        if (world == nullptr)
            return;
        if (const int32_t id = DataSetIDByName(ChooseOneName((world->*list)(), captionID)))
            act(id);
    };
}

// The column lists are numbered by the entries they show, so an item acts on the column of its
// entry.
CWinCommand::Action ColumnAt(int32_t index, int32_t message)
{
    return [index, message](CWinMainFrame&) {
        // Built again when the item is chosen, so the position counts in the current entries. A
        // position past the end does nothing, which matters because the rows of all 20 positions
        // are always enabled.
        const std::vector<ColumnChoice> choices = ColumnChoices();
        if (static_cast<std::size_t>(index) < choices.size())
            SendIDs(message, {choices[static_cast<std::size_t>(index)].m_nColumnID});
    };
}

// The list's "More..." item acts on the columns of the entries chosen from the whole list.
void ChooseColumns(int32_t message, int captionID)
{
    // One list supplies both the texts shown and the identifiers they are mapped back to, so the
    // two cannot drift apart while the dialog is open.
    const std::vector<ColumnChoice> choices = ColumnChoices();
    SendIDs(message, IDsOfChosen(choices, ChooseNames(TextsOf(choices), captionID)));
}

CWinCommand::Action ContextColumnAt(int32_t index)
{
    return [index](CWinMainFrame& frame) {
        // Positions count in the identifiers the frame remembered, not in the full column list
        // that ColumnAt uses.
        const std::vector<int32_t>& ids = frame.GetRememberedColumnIDs();
        if (static_cast<std::size_t>(index) < ids.size())
            SendID(GDataMsg::kEditColumn, ids[index]);
    };
}

// The context menu's "More..." item edits the columns chosen among those its list remembered.
void ChooseContextColumns(CWinMainFrame& frame)
{
    std::vector<ColumnChoice> choices;
    for (int32_t id : frame.GetRememberedColumnIDs()) {
        // The cast gives null for an identifier that no longer leads to a GData, and such a column
        // is left out of the chooser.
        if (const auto* data = dynamic_cast<GData*>(GetDataObjectPtr(id)))
            choices.push_back({data->GetQualifiedName(), data->GetName(), id});
    }
    SendIDs(GDataMsg::kEditColumns,
            IDsOfChosen(choices, ChooseNames(TextsOf(choices), GStringID::kEditColumnsChooser)));
}

}  // namespace

void CWinCommandTable::AddDataCommands(std::vector<CWinCommand>& table)
{
    table.insert(
        table.end(),
        {
            {1989, "Data Browse&r\tCtrl+R", P,
             [](CWinMainFrame&) {
                 SendMessageToBrain(IsBrowserVisible() ? GQZMsg::kHideDataBrowser
                                                       : GQZMsg::kShowDataBrowser,
                                    nullptr);
             },
             [](CWinMainFrame& frame) {
                 // As with the page list, the update rule also does work: asking for this item's
                 // state rebuilds the data menus.
                 frame.RebuildDataMenus();
                 CWinCommandState state = Rules::Enabled();
                 state.m_nCheck = IsBrowserVisible() ? 1 : 0;
                 return state;
             }},
            {1990, "&New Data Set", P,
             [](CWinMainFrame& frame) {
                 CWinDataBrowserDlg* window = frame.GetChildView()->GetDataBrowserWindow();
                 // An open browser window handles the new set itself; otherwise the brain is sent
                 // the message.
                 if (IsBrowserVisible() && window != nullptr)
                     window->OnNewDataSet();
                 else
                     SendMessageToBrain(GDataMsg::kCreateNewDataSet, nullptr);
             },
             Basic()},
            {1991, "New &Manual Column...", P, Send(GDataMsg::kCreateNewManualColumn), Basic()},
            {1993, "New C&alculated Column...", P, Send(GDataMsg::kCreateNewCalculatedColumn),
             Basic(), MayTakeLong},
            {2174, "Cl&ear All Data", P, Send(GDataMsg::kClearAllData), Always(), MayTakeLong},
            {kMoreDataSetOptions, "More...", P,
             ChooseDataSet(&GDataWorld::GetDataSetNames, GStringID::kEditDataSetChooser,
                           EditDataSet),
             Always()},
            {kMoreSortDataSet, "More...", P,
             ChooseDataSet(&GDataWorld::GetNormalDataSetNamesWithColumns, GStringID::kSortChooser,
                           SortDataSet),
             Always(), MayTakeLong},
            {kMoreDeleteDataSet, "More...", P,
             [](CWinMainFrame&) {
                 GDataWorld* world = DataWorld();
                 if (world == nullptr)
                     return;
                 // All names are turned into identifiers first and deleted with one message. Names
                 // that no longer match a set are skipped.
                 std::vector<int> ids;
                 for (const std::string& name : ChooseNames(world->GetNormalDataSetNames(),
                                                            GStringID::kDeleteDataSetsChooser))
                     if (const int32_t id = DataSetIDByName(name))
                         ids.push_back(id);
                 SendIDs(GDataMsg::kDataBrowserDelete, ids);
             },
             Always()},
            {kMoreColumnOptions, "More...", P,
             [](CWinMainFrame&) {
                 ChooseColumns(GDataMsg::kEditColumns, GStringID::kEditColumnsChooser);
             },
             Always(), MayTakeLong},
            {kMoreDeleteColumn, "More...", P,
             [](CWinMainFrame&) {
                 ChooseColumns(GDataMsg::kDataBrowserDelete, GStringID::kDeleteColumnsChooser);
             },
             Always()},
            {kMoreContextColumns, "More...", P, ChooseContextColumns, Always(), MayTakeLong},
            // The data browser's context menus.
            {2269, "&Data Set Options...", P,
             [](CWinMainFrame&) {
                 if (const int32_t id = FirstSelectedOfType(GObjectTypeCode::kDataSet, false))
                     EditDataSet(id);
             },
             [](CWinMainFrame&) {
                 return Rules::Enabled(FirstSelectedOfType(GObjectTypeCode::kDataSet, false) != 0);
             }},
            {2183, "&Sort Data Set...", P,
             [](CWinMainFrame&) {
                 std::vector<int32_t> selected;
                 SendMessageToBrain(GDataMsg::kGetSelectedDataSets, &selected);
                 // Only the first selected entry counts, and it must be a data set; otherwise
                 // nothing is sorted.
                 if (!selected.empty() &&
                     GetDataObjectType(selected.front()) == GObjectTypeCode::kDataSet)
                     SortDataSet(selected.front());
             },
             Always(), MayTakeLong},
            {2130, "Delete &Data Set", P,
             [](CWinMainFrame& frame) {
                 CWinDataBrowserDlg* window = frame.GetChildView()->GetDataBrowserWindow();
                 if (IsBrowserVisible() && window != nullptr)
                     window->OnDelete();
             },
             [](CWinMainFrame&) {
                 // The order matters: IsBrowserVisible() must come first, since it guards the
                 // DataBrowser() pointer used after it.
                 return Rules::Enabled(IsBrowserVisible() &&
                                       !DataBrowser()->GetState().m_SelectedIDs.empty());
             }},
            {2087, "Column &Options...", P,
             [](CWinMainFrame&) {
                 if (const int32_t id = FirstSelectedOfType(GObjectTypeCode::kDataColumn, true))
                     SendID(GDataMsg::kEditColumn, id);
             },
             Always(), MayTakeLong},
        });
    // Adds six rows per position, 120 in all. Each list fills the identifiers right up to its
    // "More..." item, such as 2270 to 2289 before 2290. A row must use the same name list as its
    // "More..." item: sorting counts only normal sets with columns, so position 3 there can be
    // another set than position 3 under the options.
    for (int32_t n = 0; n < kListedItems; ++n) {
        table.push_back({kFirstDataSetOptions + n, "", P,
                         DataSetAt(&GDataWorld::GetDataSetNames, n, EditDataSet), Always()});
        table.push_back({kFirstSortDataSet + n, "", P,
                         DataSetAt(&GDataWorld::GetNormalDataSetNamesWithColumns, n, SortDataSet),
                         Always(), MayTakeLong});
        table.push_back({kFirstDeleteDataSet + n, "", P,
                         DataSetAt(&GDataWorld::GetNormalDataSetNames, n, DeleteDataSet),
                         Always()});
        table.push_back({kFirstColumnOptions + n, "", P, ColumnAt(n, GDataMsg::kEditColumns),
                         Always(), MayTakeLong});
        table.push_back(
            {kFirstDeleteColumn + n, "", P, ColumnAt(n, GDataMsg::kDataBrowserDelete), Always()});
        table.push_back(
            {kFirstContextColumn + n, "", P, ContextColumnAt(n), Always(), MayTakeLong});
    }
}
