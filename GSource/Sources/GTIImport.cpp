#include "GSource/Sources/GTIImport.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GDeviceWait.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICalculatorSource.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTIImportDialog.h"
#include "GSource/Sources/GTIImportTransfer.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTILinkParams.h"
#include "Platform/SerialLines.h"
#include "Platform/UsbLinkCables.h"
#include "Resources/StringIDs.h"

int32_t g_nTISourceID = 0;

namespace {

constexpr uint32_t kSearchPauseMs = 100;  // before a calculator search
constexpr uint32_t kCatalogPauseMs = 50;  // before each catalog message

// The search's source goes, and with it its open link; nothing refers to it afterwards, so a
// later delete cannot hit an object that has since been given the same identifier.
void DeleteTISource()
{
    if (g_nTISourceID == 0)
        return;
    SendMessageToID(GFixedObjectID::kSourceServer, GCoreMsg::kDeleteChildObject, &g_nTISourceID);
    g_nTISourceID = 0;
}

GTIImportSettings StoredSettings(const GApplicationBrain& brain)
{
    GTIImportSettings settings;
    settings.portName = brain.GetTIPortName();
    settings.linkType = brain.GetTILinkType();
    settings.model = brain.GetTIModel();
    settings.scanForSavedExperiments = brain.GetTIScanForExperiments();
    return settings;
}

// The dialog's choices are kept for the next import even when nothing gets imported.
void StoreSettings(GApplicationBrain& brain, const GTIImportSettings& settings)
{
    brain.SetTIModel(settings.model);
    brain.SetTIPortName(settings.portName);
    brain.SetTILinkType(settings.linkType);
    brain.SetTIScanForExperiments(settings.scanForSavedExperiments);
    const GApplicationPreferences preferences = brain.GetPreferences();
    WriteAllPreferences(&preferences);
}

// A new empty column of the data set with that name; null when none could be made.
GColumn* NewEmptyColumn(int32_t setID, std::string name)
{
    const int32_t columnID = SendMessageToObjectRef(GObjectTypeCode::kDataSet, setID,
                                                    GDataMsg::kNewChildDataColumn, &name);
    if (columnID <= 0)
        return nullptr;
    auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(columnID));
    if (column == nullptr)
        return nullptr;
    SendMessageToID(columnID, GDataMsg::kDeleteAllCells, nullptr);
    return column;
}

void AddFilledColumn(int32_t setID, const GTIImportTransfer::Column& fetched)
{
    GColumn* column = NewEmptyColumn(setID, fetched.m_Name);
    if (column == nullptr)
        return;
    for (double value : fetched.m_Values)
        column->AppendValue(value, 1);
    column->SetUnits(fetched.m_Units);
}

void NotifyNewDataSet(int32_t setID, GDataBrowserState& state)
{
    std::vector<int> added{setID};
    SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &added);
    if (GStdObject* page = GetCurrentPageStdObject())
        page->Message(GDataMsg::kNewTableForNewDataObjects, nullptr);
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
    SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr);
}

// One undo step holding one new data set of the columns that came.
void AddImportedDataSet(GApplicationBrain& brain, uint8_t model,
                        const std::vector<GTIImportTransfer::Column>& columns)
{
    GDataBrowserState state;
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    if (!brain.RecordUndoCheckpoint(GQZMsg::kImportFromTICalculator, false, true, true, false,
                                    true))
        return;
    GDataWorld* world = brain.GetDataWorld();
    if (world == nullptr)
        return;
    world->Message(GDataMsg::kDeleteSingletonEmptyDataSet, nullptr);
    std::string name = GetTIModelDisplayName(model);
    // The data world answers -1 when it could not make the set: nothing can be imported then.
    const int32_t setID = world->Message(GDataMsg::kAddNewDataSet, &name);
    if (setID <= 0)
        return;
    state.m_ExpandedDataSetIDs.push_back(setID);
    for (const GTIImportTransfer::Column& column : columns)
        AddFilledColumn(setID, column);
    NotifyNewDataSet(setID, state);
}

// Everything after the dialog's OK. The chosen items are fetched before the document changes:
// when not one of them came, or the user cancelled the transfer, it stays as it was. Answers
// the report of the items that did not come ("" when every one came, or after a cancel).
std::string ImportChosenItems(GApplicationBrain& brain, const GTIImportSettings& settings)
{
    const GWaitCursor waitCursor;
    StoreSettings(brain, settings);
    GTIImportTransfer transfer(settings.selection);
    transfer.Run();
    // A cancelled import imports nothing, not the items that came before the Cancel.
    if (transfer.WasCancelled())
        return "";
    if (!transfer.CameToNothing())
        AddImportedDataSet(brain, settings.model, transfer.GetColumns());
    return transfer.FailureReport();
}

// Appends the group's names: those whose first character is L (or l) sorted by number, then
// the others in text order. With timeFirst the list named Time goes before them all.
void AppendLNamesThenOthers(const std::vector<std::string>& names, bool timeFirst,
                            std::vector<std::string>& rows)
{
    const std::string time = LoadResourceString(GStringID::kStringTime);
    std::list<std::string> lNames;
    std::vector<std::string> others;
    for (const std::string& name : names) {
        if (!name.empty() && (name[0] == 'L' || name[0] == 'l'))
            lNames.push_back(name);
        else if (timeFirst && name == time)
            rows.push_back(name);
        else
            others.push_back(name);
    }
    SortTIListNamesByNumber(lNames);
    std::sort(others.begin(), others.end());
    rows.insert(rows.end(), lNames.begin(), lNames.end());
    rows.insert(rows.end(), others.begin(), others.end());
}

}  // namespace

int ImportFromTICalculator()
{
    GApplicationBrain* brain = GetApplicationBrain();
    std::string failures;
    try {
        if (brain != nullptr) {
            GTIImportSettings settings = StoredSettings(*brain);
            if (ShowTIImportDialog(settings))
                failures = ImportChosenItems(*brain, settings);
        }
    } catch (...) {
        // The open link must not outlive the command, however it ends.
        DeleteTISource();
        throw;
    }
    DeleteTISource();
    if (!failures.empty())
        MessageBoxOK(failures);
    return 1;
}

bool FindTICalculator(GTIImportSettings& settings)
{
    DeleteTISource();
    if (!GDeviceWait::Pause(kSearchPauseMs))
        return false;
    GApplicationBrain* brain = GetApplicationBrain();
    GSourceServer* server = brain != nullptr ? brain->GetSourceServer() : nullptr;
    if (server == nullptr)
        return false;
    GTILinkParams params{settings.portName, settings.linkType, 0};
    const int32_t id = server->Message(GSourceMsg::kFindAndCreateCalculator, &params);
    g_nTISourceID = id == -1 ? 0 : id;
    auto* source = dynamic_cast<GTICalculatorSource*>(GetSourceObjectPtr(g_nTISourceID));
    if (g_nTISourceID == 0 || source == nullptr)
        return false;
    settings.model = source->GetModel();
    return true;
}

int TIPortOpenError(const GTIImportSettings& settings)
{
    int error = 0;
    if (settings.linkType == kTIUSBLink) {
        if (Platform::GetUsbLinkCables().Open(settings.portName, &error) != nullptr)
            return 0;
    } else if (Platform::GetSerialLines().Open(settings.portName, &error) != nullptr) {
        return 0;
    }
    return error != 0 ? error : EIO;
}

bool UpdateAndGetTICatalog(GTICatalogNames& names, bool includeSavedExperiments)
{
    if (g_nTISourceID == 0)
        return false;
    GDeviceWait::Pause(kCatalogPauseMs);
    uint8_t flag = includeSavedExperiments ? 1 : 0;
    if (SendMessageToID(g_nTISourceID, GSourceMsg::kTICalc_UpdateCatalog, &flag) != 1)
        return false;
    GDeviceWait::Pause(kCatalogPauseMs);
    if (SendMessageToID(g_nTISourceID, GSourceMsg::kTICalc_GetCatalog, &names) == -1)
        return false;
    if (!names.lists.empty() || !names.cblData.empty() || !names.savedExperiments.empty())
        return true;
    // An interface with nothing stored is still worth listing: its live channels come later.
    auto* source = dynamic_cast<GTICalculatorSource*>(GetSourceObjectPtr(g_nTISourceID));
    return !includeSavedExperiments && source != nullptr && IsXandelModel(source->GetModel());
}

GTIImportList BuildTIImportItemList(std::vector<std::string> lists,
                                    std::vector<std::string> cblData,
                                    std::vector<std::string> savedExperiments)
{
    GTIImportList list;
    list.listCount = static_cast<int32_t>(lists.size());
    list.cblDataCount = static_cast<int32_t>(cblData.size());
    list.savedExperimentCount = static_cast<int32_t>(savedExperiments.size());
    if (lists.empty() && cblData.empty() && savedExperiments.empty())
        return list;
    list.listFolder = SplitCommonTIFolder(lists);
    list.cblDataFolder = SplitCommonTIFolder(cblData);
    list.savedExperimentFolder = SplitCommonTIFolder(savedExperiments);
    std::vector<std::string>& rows = list.displayNames;
    if (!lists.empty()) {
        rows.push_back(LoadResourceString(GStringID::kListsHeading));
        AppendLNamesThenOthers(lists, true, rows);
    }
    if (!cblData.empty()) {
        rows.push_back(LoadResourceString(GStringID::kCBLDataHeading));
        AppendLNamesThenOthers(cblData, false, rows);
    }
    if (!savedExperiments.empty()) {
        rows.push_back(LoadResourceString(GStringID::kArchiveHeading));
        std::sort(savedExperiments.begin(), savedExperiments.end());
        rows.insert(rows.end(), savedExperiments.begin(), savedExperiments.end());
    }
    return list;
}

bool SelectTIImportRows(const GTIImportList& list, const std::vector<int>& rows,
                        GTICatalogNames& selection)
{
    selection.lists.clear();
    selection.cblData.clear();
    selection.savedExperiments.clear();
    // A group of n > 0 names spans its heading and n rows; an empty group spans none.
    const auto span = [](int32_t count) { return count > 0 ? count + 1 : 0; };
    const int listEnd = span(list.listCount);
    const int cblEnd = listEnd + span(list.cblDataCount);
    const int savedEnd = cblEnd + span(list.savedExperimentCount);
    const int rowCount = static_cast<int>(list.displayNames.size());
    bool savedChosen = false;
    for (int row : rows) {
        if (row < 0 || row >= rowCount || row >= savedEnd || row == 0 || row == listEnd ||
            row == cblEnd)
            continue;
        const std::string& name = list.displayNames[static_cast<size_t>(row)];
        if (row < listEnd) {
            selection.lists.push_back(list.listFolder + name);
        } else if (row < cblEnd) {
            selection.cblData.push_back(list.cblDataFolder + name);
        } else {
            selection.savedExperiments.push_back(list.savedExperimentFolder + name);
            savedChosen = true;
        }
    }
    return savedChosen;
}

void SortTIListNamesByNumber(std::list<std::string>& names)
{
    std::vector<std::pair<long, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.emplace_back(name.empty() ? 0 : TextToLong(name.substr(1), 10), std::move(name));
    // Each position takes the smallest key after it by exchanges; equal keys are never swapped.
    for (size_t i = 0; i < keyed.size(); ++i) {
        for (size_t j = i + 1; j < keyed.size(); ++j) {
            if (keyed[j].first < keyed[i].first)
                std::swap(keyed[i], keyed[j]);
        }
    }
    names.clear();
    for (auto& entry : keyed)
        names.push_back(std::move(entry.second));
}

std::string SplitCommonTIFolder(std::vector<std::string>& names)
{
    if (names.empty())
        return "";
    std::string common;
    for (const std::string& name : names) {
        const size_t slash = name.rfind('\\');
        if (slash == std::string::npos)
            return "";
        const std::string folder = name.substr(0, slash + 1);
        if (common.empty())
            common = folder;
        else if (folder != common)
            return "";
    }
    for (std::string& name : names)
        name.erase(0, common.size());
    return common;
}
