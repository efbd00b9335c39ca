/*
 * Fills the running brain's data world from short cell lists, turns columns back into strings for
 * comparison, and drives the data browser and the calculated column dialog as a user would. The
 * builder holds no state and looks the world up on each call, so it follows whichever brain is
 * current. The fixture swaps in a recording brain, and its actions send a message to the world and
 * then empty the posted queue, so that a test sees the finished result. Answers to questions and
 * dialogs have to be set up before the message that raises them.
 */
#include "tests/support/DataWorldBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnsGoingWith.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"

DataWorldBuilder::DataWorldBuilder() = default;

GDataWorld* DataWorldBuilder::World() const
{
    // Answers null when no brain is running. Set does not check for that, so it may only be called
    // while a brain exists.
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

GDataSet* DataWorldBuilder::Set(const std::string& name) const
{
    // The call works on a local copy, so nothing it does to the string reaches the caller's name.
    std::string wanted = name;
    return World()->AddNewDataSet(wanted);
}

GColumn* DataWorldBuilder::Column(GDataSet* set, const std::string& name,
                                  const std::vector<Cell>& cells, const std::string& units) const
{
    GColumn* column = set->NewColumn(name);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. The
    // failure is recorded and the caller gets null.
    EXPECT_NE(column, nullptr);
    if (column == nullptr)
        return nullptr;
    column->SetUnits(units);
    Fill(column, cells);
    return column;
}

void DataWorldBuilder::Fill(GColumn* column, const std::vector<Cell>& cells)
{
    column->DeleteAllCells();
    for (const Cell& cell : cells) {
        switch (cell.m_Kind) {
        case Cell::kNumber: column->AppendValue(cell.m_Number, 1); break;
        case Cell::kText: column->AppendText(cell.m_Text, 1); break;
        case Cell::kEmpty: column->AppendEmptyCell(); break;
        case Cell::kStruck:
            column->AppendValue(cell.m_Number, 1);
            // A struck cell is first appended as a number and then marked, so the index must be
            // that of the last cell: after {1.0, Cell::Struck(4.0)} the count is 2 and cell 1 is
            // marked.
            column->SetCellStatus(column->GetCellCount() - 1, kCellStruckThrough);
            break;
        }
    }
}

std::vector<std::string> DataWorldBuilder::Describe(const GColumn* column)
{
    // Status is tested before kind, so a struck cell reads as struck and its number is not shown.
    // A column filled with {1.0, "a", Cell::Struck(4.0)} gives 1, a and the struck mark.
    std::vector<std::string> cells;
    for (const GCell& cell : column->GetCells()) {
        if (cell.GetStatus() == kCellEmpty) {
            cells.push_back("<empty>");
        } else if (cell.GetStatus() == kCellStruckThrough) {
            cells.push_back("<struck>");
        } else if (cell.GetKind() == kCellText) {
            cells.push_back(cell.GetText());
        } else {
            std::ostringstream number;
            // Default stream formatting keeps six significant digits, so 0.123456789 comes back as
            // 0.123457. Expected strings have to be written that way.
            number << cell.GetValue();
            cells.push_back(number.str());
        }
    }
    return cells;
}

int32_t DataWorldRecordingBrain::Message(int32_t message, void* data)
{
    // The identifiers are copied out before the base class handles the message, and the message is
    // still passed on, so it is recorded like the others.
    if (message == GDataMsg::kNewDataObjectsAdded && data != nullptr)
        m_Announced.push_back(*static_cast<std::vector<int>*>(data));
    return MessageRecordingBrain::Message(message, data);
}

void DataWorldFixture::SetUp()
{
    // Takes the place of CoreFixture::SetUp, which would build the plain application brain.
    // RecordingBrain's static_cast relies on the brain being of this type.
    m_pBrain = std::make_unique<DataWorldRecordingBrain>();
    Brain()->GetDataBrowser()->SetWindow(&m_BrowserWindow);
}

void DataWorldFixture::TearDown()
{
    // The window is detached while the brain still exists, because the base TearDown destroys it.
    // The null checks cover a test that already called DestroyBrain.
    if (Brain() != nullptr && Brain()->GetDataBrowser() != nullptr)
        Brain()->GetDataBrowser()->SetWindow(nullptr);
    CoreFixture::TearDown();
}

DataWorldRecordingBrain* DataWorldFixture::RecordingBrain() const
{
    return static_cast<DataWorldRecordingBrain*>(Brain());
}

std::vector<int32_t> DataWorldFixture::TakeBrainMessages(const std::vector<int32_t>& among)
{
    std::vector<int32_t> taken = RecordingBrain()->ReceivedAmong(among);
    // Forgets everything received, including messages not in the list. A second call with another
    // list sees only what arrived after the first.
    RecordingBrain()->m_Received.clear();
    return taken;
}

RecordingObject* DataWorldFixture::Listen(GStdObject* object)
{
    auto* listener = new RecordingObject(37, Brain()->GetTemporaryObjects());
    Brain()->GetTemporaryObjects()->AddChild(listener);
    object->AddListener(listener->GetID());
    return listener;
}

void DataWorldFixture::AgreeToDeleteWhatGoesWith(const std::vector<int32_t>& ids)
{
    // Must run before the delete, while the dependent columns can still be found. The answer is
    // queued only when there are some.
    if (!ColumnsGoingWith(ids).empty())
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
}

void DataWorldFixture::DeleteInDataBrowser(const GStdObject* object)
{
    std::vector<int32_t> ids{object->GetID()};
    AgreeToDeleteWhatGoesWith(ids);
    World()->Message(GDataMsg::kDataBrowserDelete, &ids);
    DeliverPosted();
}

void DataWorldFixture::DefineCalculatedColumn(GDataSet* set, const std::string& name,
                                              const std::string& expression)
{
    const int32_t setID = set->GetID();
    m_Dialogs.m_bAccept = true;
    // The function stays in m_Dialogs after this method returns, so it captures copies and the
    // set's identifier instead of references.
    m_Dialogs.m_EditCalculatedColumn = [name, expression, setID](GCalcColumnDialogData& record) {
        record.m_Definition.m_Name = name;
        record.m_Definition.m_ShortName = name;
        record.m_Definition.m_Expression = expression;
        record.m_Definition.m_DataSetChoice.m_DataSetIDs = {setID};
    };
    World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
    DeliverPosted();
}

void DataWorldFixture::DeliverPosted()
{
    // The queue is checked again after each delivery, so messages posted by a delivered message go
    // out too.
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
}
