#include "tests/support/ColumnWorldFixture.h"

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataWorld.h"

DataSetStandIn::DataSetStandIn(GStdObject* parent, std::string name)
    : GStdObject(GObjectTypeCode::kDataSet, parent), m_Name(std::move(name))
{
    IncrementBroadcastingCounter();
}

// Both name requests get the same m_Name, written into the std::string that data must point to.
// With a null data they go on to GStdObject like any other message.
int32_t DataSetStandIn::Message(int32_t message, void* data)
{
    if ((message == GDataMsg::kGetDataSetName || message == GDataMsg::kGetDataObjectName) &&
        data != nullptr) {
        *static_cast<std::string*>(data) = m_Name;
        return 1;
    }
    return GStdObject::Message(message, data);
}

void ColumnWorldFixture::SetUp()
{
    CoreFixture::SetUp();
    // A fatal failure here makes GoogleTest skip the test body, so the helpers can use DataWorld()
    // without a null check.
    ASSERT_NE(DataWorld(), nullptr);
}

GStdObject* ColumnWorldFixture::DataWorld() const { return Brain()->GetDataWorld(); }

DataSetStandIn* ColumnWorldFixture::AddDataSet(const std::string& name)
{
    auto* set = new DataSetStandIn(DataWorld(), name);
    DataWorld()->AddChild(set);
    return set;
}

GColumn* ColumnWorldFixture::AddColumn(GStdObject* set, const std::string& name)
{
    auto* column = new GColumn(GObjectTypeCode::kDataColumn, set);
    column->SetName(name, false);
    set->AddChild(column);
    return column;
}

GColumn* ColumnWorldFixture::AddColumn(GStdObject* set, const std::string& name,
                                       const std::vector<double>& values)
{
    GColumn* column = AddColumn(set, name);
    // Clearing first makes the column hold exactly the given values, whatever cells it had after
    // being made and named.
    column->DeleteAllCells();
    column->AppendValues(values);
    return column;
}

RecordingObject* ColumnWorldFixture::ListenTo(GStdObject* object)
{
    // Kept with the temporary objects, where look-ups by identifier find it.
    GStdObject* holder = Brain()->GetTemporaryObjects();
    auto* listener = new RecordingObject(GObjectTypeCode::kPageTable, holder);
    // The listener joins the holder before it is registered below, because the object is given
    // only its identifier and not a pointer.
    holder->AddChild(listener);
    object->AddListener(listener->GetID());
    return listener;
}

std::vector<int32_t> ColumnWorldFixture::DataNotices(const RecordingObject* listener)
{
    // Keeps arrival order and repeats, so a test can check how often a notice came as well as
    // which ones came.
    std::vector<int32_t> notices;
    for (int32_t message : listener->MessageIDs()) {
        if (message == GDataMsg::kDataObjectChangedData ||
            message == GDataMsg::kDataObjectChanged ||
            message == GDataMsg::kColumnAttributesChanged ||
            message == GDataMsg::kObjectNameChanged || message == GDataMsg::kDataColumnErrorOn ||
            message == GDataMsg::kDataColumnErrorChanged ||
            message == GTempMsg::kObjectOptionsChanged || message == GTempMsg::kObjectChanged ||
            message == GCoreMsg::kObjectRestoredFromUndo)
            notices.push_back(message);
    }
    return notices;
}
