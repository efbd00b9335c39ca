#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// A calculated-column source that records the options its dialog would start from.
class ConfigurableSource : public GCalcColumnSource {
public:
    using GCalcColumnSource::GCalcColumnSource;
    bool UserConfigure(void* data) override
    {
        m_Configured.push_back(*static_cast<GColumnOptions*>(data));
        return true;
    }
    std::vector<GColumnOptions> m_Configured;
};

class GDataWorldEditTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
    }

    ConfigurableSource* AddSource()
    {
        auto* source =
            new ConfigurableSource(GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(source);
        return source;
    }

    GColumn* Calculated(ConfigurableSource* source, const std::string& name, int style)
    {
        GColumn* column = m_Build.Column(m_pRun, name);
        column->SetDataSourceInfo(source->GetDataSourceInfo());
        column->SetPointProtectorStyle(style);
        return column;
    }

    void EditColumns(std::vector<int32_t> ids) { SendMessageToBrain(GDataMsg::kEditColumns, &ids); }

    GDataSet* m_pRun = nullptr;
};

}  // namespace

TEST_F(GDataWorldEditTest, ManualColumnsEditedTogetherKeepTheSettingsTheyDifferIn)
{
    GColumn* a = m_Build.Column(m_pRun, "A", {1.0}, "s");
    GColumn* b = m_Build.Column(m_pRun, "B", {2.0}, "s");
    GColumn* c = m_Build.Column(m_pRun, "C", {3.0}, "min");
    m_Dialogs.m_EditManualColumn = [](GManualColumnDialogData& record) {
        record.m_Definition.m_bHasLock = true;
        record.m_Definition.m_bLock = true;
    };
    EditColumns({a->GetID(), b->GetID(), c->GetID()});
    ASSERT_EQ(m_Dialogs.m_ManualColumnRecords.size(), 1u);
    const GManualColumnDialogData& shown = m_Dialogs.m_ManualColumnRecords[0];
    EXPECT_EQ(m_Dialogs.m_Captions[0], "Column Options");
    EXPECT_TRUE(shown.m_bEditing);
    EXPECT_FALSE(shown.m_Definition.m_bHasUnits);
    EXPECT_FALSE(shown.m_Definition.m_bHasName);
    EXPECT_TRUE(shown.m_Definition.m_bHasLock);
    EXPECT_FALSE(shown.m_Options.m_bHasStyle);  // each column has the marker of its index
    EXPECT_EQ(shown.m_Definition.m_ColumnIDs,
              (std::vector<int>{a->GetID(), b->GetID(), c->GetID()}));
    EXPECT_EQ(a->GetUnits(), "s");
    EXPECT_EQ(c->GetUnits(), "min");
    EXPECT_EQ(c->GetName(), "C");
    EXPECT_TRUE(a->IsProtected());
    EXPECT_TRUE(c->IsProtected());
    EXPECT_EQ(GetUndoMenuText(), "Undo Edit Columns");
    EXPECT_EQ(m_BrowserWindow.m_nSetCount, 1);
}

TEST_F(GDataWorldEditTest, ATakenColumnNameIsRefusedByTheDialogsCheck)
{
    m_Build.Column(m_pRun, "Time");
    GColumn* distance = m_Build.Column(m_pRun, "Distance");
    std::vector<int> results;
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // The dialog's OK runs the definition check, which keeps the dialog open.
    m_Dialogs.m_EditManualColumn = [&](GManualColumnDialogData& record) {
        record.m_Definition.m_Name = "Time";
        results.push_back(GColumn::ValidateDialogDefinition(record));
    };
    m_Dialogs.m_bAccept = false;
    int32_t id = distance->GetID();
    SendMessageToBrain(GDataMsg::kEditColumn, &id);
    EXPECT_EQ(results, std::vector<int>{kManualColumnNameRefused});
    EXPECT_EQ(
        m_Fakes.m_Boxes.ShownTexts(),
        std::vector<std::string>{"\"Time\" is already being used.  Please type another name."});
    EXPECT_EQ(distance->GetName(), "Distance");
    EXPECT_EQ(GetUndoStackSize(), 0);
}

TEST_F(GDataWorldEditTest, AMixtureOfColumnsGetsTheColumnOptionsDialog)
{
    ConfigurableSource* source = AddSource();
    GColumn* manual = m_Build.Column(m_pRun, "Manual");
    GColumn* calculated = Calculated(source, "Calc", 4);
    m_Dialogs.m_EditColumnOptions = [](GColumnOptions& options) {
        options.m_bHasStyle = true;
        options.m_nStyle = 9;
    };
    EditColumns({manual->GetID(), calculated->GetID()});
    EXPECT_TRUE(m_Dialogs.m_ManualColumnRecords.empty());
    ASSERT_EQ(m_Dialogs.m_ColumnOptions.size(), 1u);
    EXPECT_EQ(manual->GetPointProtectorStyle(), 9);
    EXPECT_EQ(calculated->GetPointProtectorStyle(), 9);
    EXPECT_TRUE(source->m_Configured.empty());
}

// A precision the user changes in Column Options or Edit Column is their choice, which typing
// keeps; a dialog that leaves it as it was chooses nothing.
TEST_F(GDataWorldEditTest, APrecisionChangedInADialogIsTheColumnsChosenDisplay)
{
    GColumn* a = m_Build.Column(m_pRun, "A", {1.0});
    GColumn* b = m_Build.Column(m_pRun, "B", {2.0});
    GColumn* c = m_Build.Column(m_pRun, "C", {3.0});
    const auto twoPlaces = [](GColumnOptions& options) {
        options.m_bHasPrecision = true;
        options.m_nPrecision = 2;
        options.m_bHasPrecisionDecimal = true;
        options.m_bPrecisionDecimal = true;
    };
    m_Dialogs.m_EditColumnOptions = twoPlaces;
    ConfigurableSource* source = AddSource();
    GColumn* calculated = Calculated(source, "Calc", 4);
    EditColumns({a->GetID(), calculated->GetID()});
    m_Dialogs.m_EditManualColumn = [&](GManualColumnDialogData& record) {
        twoPlaces(record.m_Options);
    };
    EditColumns({b->GetID()});
    m_Dialogs.m_EditManualColumn = [](GManualColumnDialogData&) {};
    EditColumns({c->GetID()});
    EXPECT_TRUE(a->IsDisplayChosen());
    EXPECT_TRUE(b->IsDisplayChosen());
    EXPECT_FALSE(c->IsDisplayChosen());
    a->SetCellFromText(0, "3.14159");
    c->SetCellFromText(0, "3.14159");
    EXPECT_EQ(a->GetCellDisplayText(0), "3.14");
    EXPECT_EQ(c->GetCellDisplayText(0), "3.14159");
}

TEST_F(GDataWorldEditTest, ColumnsOfOneSourceAreEditedByThatSourceOverAllItsOutputs)
{
    ConfigurableSource* source = AddSource();
    GColumn* first = Calculated(source, "C1", 2);
    GColumn* second = Calculated(source, "C2", 2);
    Calculated(source, "C3", 5);  // not given, but an output of the same source
    EditColumns({first->GetID(), second->GetID()});
    ASSERT_EQ(source->m_Configured.size(), 1u);
    EXPECT_FALSE(source->m_Configured[0].m_bHasStyle);
    EXPECT_TRUE(m_Dialogs.m_ColumnOptions.empty());

    // Columns of two sources: the column-options dialog.
    ConfigurableSource* other = AddSource();
    GColumn* elsewhere = Calculated(other, "D1", 2);
    m_Dialogs.m_bAccept = false;
    EditColumns({first->GetID(), elsewhere->GetID()});
    EXPECT_EQ(m_Dialogs.m_ColumnOptions.size(), 1u);
    EXPECT_EQ(source->m_Configured.size(), 1u);
    EXPECT_TRUE(other->m_Configured.empty());
}

TEST_F(GDataWorldEditTest, RenamingRefusesBadAndTakenNames)
{
    GColumn* time = m_Build.Column(m_pRun, "Time", {}, "s");
    GColumn* temp = m_Build.Column(m_pRun, "Temp");
    GDataSet* other = m_Build.Set("Run 2");
    const char* const illegal =
        "Names cannot contain the characters colon (:) or double quote (\").  Please choose "
        "another name.";
    const char* const taken = "The name entered is already in use.  Please choose another.";
    const struct {
        std::string name;
        GStdObject* object;
        const char* message;  // null: no message
        bool renamed;
    } cases[] = {
        {"a:b", World(), illegal, false},  // refused before the object's kind is looked at
        {"say \"hi\"", temp, illegal, false},
        {"", temp, "An empty name was entered; names must contain at least one character.", false},
        {"Temp", temp, nullptr, false},
        {"Time", temp, taken, false},
        {"Time (s)", temp, taken, false},  // a name with units counts too
        {"Run 1", other, taken, false},
        {"Run 2", other, nullptr, false},
        {"Anything", World(), nullptr, false},
    };
    for (const auto& c : cases) {
        FakeMessageBoxes boxes;
        if (c.message != nullptr)
            boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(World()->ChangeObjectName(c.name, c.object), c.renamed) << c.name;
        EXPECT_EQ(boxes.ShownTexts(), c.message != nullptr ? std::vector<std::string>{c.message}
                                                           : std::vector<std::string>{})
            << c.name;
    }
    EXPECT_EQ(GetUndoStackSize(), 0);

    // The same name in another data set is fine.
    GColumn* elsewhere = m_Build.Column(other, "X");
    RecordingObject* listener = Listen(elsewhere);
    EXPECT_TRUE(World()->ChangeObjectName("Time", elsewhere));
    EXPECT_EQ(elsewhere->GetName(), "Time");
    EXPECT_EQ(listener->CountOf(GDataMsg::kObjectNameChanged), 2);  // the setter's and its own
    EXPECT_EQ(time->GetName(), "Time");
    EXPECT_EQ(GetUndoMenuText(), "Undo ");  // the browser's rename has no caption
}

TEST_F(GDataWorldEditTest, RenamingADataSetIsUndoneAsTheNameOnly)
{
    GColumn* time = m_Build.Column(m_pRun, "Time", {1.0, 2.0});
    EXPECT_TRUE(World()->ChangeObjectName("Renamed", m_pRun));
    EXPECT_EQ(m_pRun->GetName(), "Renamed");
    ASSERT_EQ(GetUndoStackSize(), 1);
    PerformUndo();
    EXPECT_EQ(m_pRun->GetName(), "Run 1");
    EXPECT_EQ(World()->GetNumChildren(), 1);
    EXPECT_EQ(m_pRun->GetChildren().front(), time);
    EXPECT_EQ(DataWorldBuilder::Describe(time), (std::vector<std::string>{"1", "2"}));
}

TEST_F(GDataWorldEditTest, EditDataSetAppliesTheDialogsRecordInOneUndoStep)
{
    GColumn* time = m_Build.Column(m_pRun, "Time");
    RecordingObject* listener = Listen(time);
    m_Dialogs.m_EditDataSetOptions = [](GDataSetOptions& options) {
        options.m_Name = "Morning";
        options.m_Comments = "cold";
    };
    int32_t id = m_pRun->GetID();
    TakeBrainMessages({});
    SendMessageToBrain(GDataMsg::kEditDataSet, &id);
    EXPECT_EQ(m_pRun->GetName(), "Morning");
    EXPECT_EQ(m_pRun->GetComments(), "cold");
    EXPECT_EQ(GetUndoMenuText(), "Undo Edit Data Set");
    // Each column tells its listeners, with the data set as data.
    ASSERT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
    for (const GReceivedMessage& received : listener->m_Received) {
        if (received.m_nMessage == GTempMsg::kObjectChanged) {
            EXPECT_EQ(received.m_pData, m_pRun);
        }
    }
    EXPECT_EQ(TakeBrainMessages({GDataMsg::kDataBrowserPreserveStateUpdate}),
              std::vector<int32_t>{GDataMsg::kDataBrowserPreserveStateUpdate});

    m_Dialogs.m_bAccept = false;
    SendMessageToBrain(GDataMsg::kEditDataSet, &id);
    EXPECT_EQ(GetUndoStackSize(), 1);
}

// A column renamed in the data browser kept the short name of its old name ("X" for a column
// now named "Time"), so that a header too narrow for the name showed a name it no longer had.
TEST_F(GDataWorldEditTest, ARenamedColumnsShortNameFollowsItsNameWhereItWasLeftAsItWas)
{
    const struct {
        const char* oldName;
        const char* oldShortName;
        const char* newName;
        const char* newShortName;
    } cases[] = {
        {"X", "X", "Time", "Tim"},                     // the old name's default short form
        {"Temperature", "Tem", "Excess", "Exc"},       // the same, from a longer name
        {"Temp", "Temp", "Excess heat", "Excess heat"},  // the old name itself
        {"Temperature", "T", "Excess", "T"},           // a short name of its own stays
        {"Temperature", "", "Excess", ""},             // so does none at all
        {"\u00b0C", "\u00b0C", "Heat", "Hea"},         // whole characters are counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldName + std::string(" -> ") + c.newName);
        GColumn* column = m_Build.Column(m_pRun, c.oldName);
        column->SetShortName(c.oldShortName);
        EXPECT_TRUE(World()->ChangeObjectName(c.newName, column));
        EXPECT_EQ(column->GetShortName(), c.newShortName);
        // Undo brings back the name and, where it followed, the short name with it.
        PerformUndo();
        EXPECT_EQ(column->GetName(), c.oldName);
        EXPECT_EQ(column->GetShortName(), c.oldShortName);
        m_pRun->DeleteChild(column->GetID());
    }
}

// The column's dialog gives back the short name it was opened with: a new name with it is a
// rename, and the short name follows as in the data browser; a short name typed there stays.
TEST_F(GDataWorldEditTest, ANameChangedInTheColumnDialogTakesItsShortNameAlong)
{
    GColumn* column = m_Build.Column(m_pRun, "X");
    column->SetShortName("X");
    GManualColumnDialogData record = column->GetDialogData();
    record.m_Definition.m_Name = "Time";
    column->SetDialogData(record);
    EXPECT_EQ(column->GetName(), "Time");
    EXPECT_EQ(column->GetShortName(), "Tim");

    record = column->GetDialogData();
    record.m_Definition.m_Name = "Clock";
    record.m_Definition.m_ShortName = "t";
    column->SetDialogData(record);
    EXPECT_EQ(column->GetName(), "Clock");
    EXPECT_EQ(column->GetShortName(), "t");
}

namespace {

// The cells held by the data world's newest undo or redo record: the cell counts of the
// columns in its snapshot, by name.
std::vector<std::pair<std::string, int>> CellsInNewestRecord(const GUndoList& list)
{
    std::vector<std::pair<std::string, int>> cells;
    if (list.empty() || list.front().GetData() == nullptr)
        return cells;
    auto* snapshot = static_cast<GStdObject*>(list.front().GetData());
    for (GStdObject* set : snapshot->GetChildren()) {
        for (GStdObject* child : set->GetChildren()) {
            if (const auto* column = dynamic_cast<const GColumn*>(child))
                cells.emplace_back(column->GetName(), column->GetCellCount());
        }
    }
    return cells;
}

}  // namespace

// Renaming a column in its dialog took a copy of every cell of the document for its undo (and
// again for redo), seconds and the data's memory again for ten million rows. A change that
// leaves every cell as it is records the columns' settings only, in both directions, and undo
// and redo still bring back the names, with every value, typed or computed, as it was.
TEST_F(GDataWorldEditTest, AColumnDialogChangingNoCellKeepsNoCellsForUndoOrRedo)
{
    GColumn* x = m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
    GColumn* y = m_Build.Column(m_pRun, "Y", {0.5, "note", Cell::Empty(), 4.0});
    DefineCalculatedColumn(m_pRun, "Sum", "\"X\"+\"Y\"");
    GColumn* sum = m_pRun->FindColumnByName("Sum");
    ASSERT_NE(sum, nullptr);
    const std::vector<std::string> values = DataWorldBuilder::Describe(sum);
    // A column recorded without its cells holds the one empty cell a new column has.
    const std::vector<std::pair<std::string, int>> noCells = {{"X", 1}, {"Y", 1}, {"Sum", 1}};

    const int32_t yID = y->GetID();
    m_Dialogs.m_EditManualColumn = [](GManualColumnDialogData& record) {
        record.m_Definition.m_Name = "Volume";
        record.m_Definition.m_Units = "mL";
    };
    World()->EditColumn(&yID);
    EXPECT_EQ(y->GetName(), "Volume");
    EXPECT_EQ(y->GetUnits(), "mL");
    const auto noCellsOf = [](std::vector<std::pair<std::string, int>> cells) {
        for (auto& [name, count] : cells)
            count = 1;
        return cells;
    };
    std::vector<std::pair<std::string, int>> recorded = CellsInNewestRecord(World()->GetUndoList());
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded, noCells);

    PerformUndo();
    EXPECT_EQ(y->GetName(), "Y");
    EXPECT_EQ(y->GetUnits(), "");
    recorded = CellsInNewestRecord(World()->GetRedoList());
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded, noCellsOf(recorded)) << "the redo record holds cells";

    PerformRedo();
    EXPECT_EQ(y->GetName(), "Volume");
    EXPECT_EQ(y->GetUnits(), "mL");
    recorded = CellsInNewestRecord(World()->GetUndoList());
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded, noCellsOf(recorded)) << "the undo record made for redo holds cells";

    PerformUndo();
    EXPECT_EQ(y->GetName(), "Y");
    EXPECT_EQ(DataWorldBuilder::Describe(x), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(DataWorldBuilder::Describe(y),
              (std::vector<std::string>{"0.5", "note", "<empty>", "4"}));
    EXPECT_EQ(DataWorldBuilder::Describe(sum), values);
}

// A series generated in the dialog replaces the cells: its undo keeps them and brings them back.
TEST_F(GDataWorldEditTest, AColumnDialogGeneratingASeriesIsUndoneWithTheCells)
{
    GColumn* y = m_Build.Column(m_pRun, "Y", {0.5, 7.0});
    const int32_t yID = y->GetID();
    m_Dialogs.m_EditManualColumn = [](GManualColumnDialogData& record) {
        GManualColumnDefinition& definition = record.m_Definition;
        definition.m_bHasGenerate = true;
        definition.m_bGenerate = true;
        definition.m_nGenerateKind = kGenerateNumericValues;
        definition.m_Start = 1.0;
        definition.m_End = 3.0;
        definition.m_Increment = 1.0;
    };
    World()->EditColumn(&yID);
    ASSERT_EQ(DataWorldBuilder::Describe(y), (std::vector<std::string>{"1", "2", "3"}));
    PerformUndo();
    EXPECT_EQ(DataWorldBuilder::Describe(y), (std::vector<std::string>{"0.5", "7"}));
    PerformRedo();
    EXPECT_EQ(DataWorldBuilder::Describe(y), (std::vector<std::string>{"1", "2", "3"}));
}
