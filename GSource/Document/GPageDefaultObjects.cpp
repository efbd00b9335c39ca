// GPage: the default objects of a new document or page: a data table on the left showing the
// new data set and a cartesian graph beside it plotting its second column against its first.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

constexpr double kMargin = 0.25;
constexpr double kTableWidth = 2.9;
constexpr int32_t kAutoscaleEachAxis = 3;

}  // namespace

void GPage::NewDefaultUIObjects(int32_t dataSetID)
{
    const int32_t graphID = CreateNewObject(GGraphMsg::kNewGraphCartesian);
    const int32_t tableID = CreateNewObject(GPageMsg::kCreateNewTable);
    auto* graph = dynamic_cast<GUIGraph*>(FindDescendantByID(graphID));
    auto* table = dynamic_cast<GUITable*>(FindDescendantByID(tableID));
    if (graph == nullptr || table == nullptr)
        return;

    // Laid out for the paper kept in the page setup, as Auto Arrange lays a page out.
    const GDoubleRect area = ArrangementArea();
    const GDoubleRect r(area.left + kMargin, area.top + kMargin, area.right - kMargin,
                        area.bottom - kMargin);
    table->SetBoundsChecked(GDoubleRect(r.left, r.top, r.left + kTableWidth, r.bottom));
    graph->SetBoundsChecked(GDoubleRect(r.left + kTableWidth + kMargin, r.top, r.right, r.bottom));
    // The new graph starts with the default look (not the last graph's) and without result
    // boxes.
    if (auto* cartesian = dynamic_cast<GUIGraphCartesian*>(graph))
        cartesian->SetOptions(GUIGraphCartesian::MakeDefaultOptions());
    graph->TagSubordinatesForDeletion();
    DeleteTaggedChildren();
    table->SetOptions(GUITable::GetDefaultOptions());
    table->SetColumns({}, false);
    table->UpdateOSData(2);
    SelectAllObjects(false);

    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (GDataSet* set = world != nullptr ? world->GetDataSet(dataSetID) : nullptr) {
        table->AddDataSetColumns(dataSetID, 0);
        const std::vector<int> columns = set->GetColumnIDs();
        if (columns.size() >= 2) {
            graph->ClearTraces();
            graph->SetBaseColumnID(columns[0], true);
            graph->AddTrace(columns[1]);
        }
        graph->Autoscale(kAutoscaleEachAxis);
    }
    graph->UpdateOSData(1);
    table->SetSelected(true);
    table->SelectCell(table->GetFirstColumnID(), 0);
    table->UpdateOSData(1);
    table->ActivateEdit(std::string());
    SetCurrentSubTarget(table->GetTypeAndID());
    SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
}
