// The roads of a calculated column through its dialog: New Calculated Column, editing, undo
// and redo, and the checks the dialog's OK runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

std::vector<double> ValuesOrNaN(const GColumn* column) { return column->GetValuesOrNaN(); }

// Every test starts from one data set with a single column X of 1, 2 and 3. That set is also the
// browser's selection, and the creation dialog is expected to offer it as the new column's target.
class GCalcColumnSourceConfigureTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_pX = m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
        m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    }

    // New Calculated Column, its dialog answered with the name and the expression.
    GColumn* NewCalculatedColumn(const std::string& name, const std::string& expression)
    {
        // The handler stays in m_Dialogs after this call returns, so the strings are captured by
        // value. Held by reference, they could be gone by the time a later dialog runs it.
        m_Dialogs.m_EditCalculatedColumn = [=](GCalcColumnDialogData& record) {
            record.m_Definition.m_Name = name;
            record.m_Definition.m_ShortName = name;
            record.m_Definition.m_Expression = expression;
        };
        SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        // The lookup follows the message directly, so the column has to exist once the dialog is
        // answered. A null result means none of that name was made, which is why callers assert on
        // it first.
        return m_pRun->FindColumnByName(name);
    }

    // The column must not be null. The result is null when the column has no source or one of
    // another type, so tests check it before using it.
    static GCalcColumnSource* SourceOf(const GColumn* column)
    {
        return dynamic_cast<GCalcColumnSource*>(column->GetDataSource());
    }

    // The cell write is followed by an explicit broadcast, because that is how sources listening
    // to X learn of the change. Results can be read as soon as this returns.
    void SetX(int row, double value)
    {
        m_pX->SetValue(row, value);
        m_pX->Broadcast(GDataMsg::kDataObjectChangedData, m_pX);
    }

    // The queue is asked again after each delivery, so messages posted during a delivery are
    // handled too. The loop ends only once nothing is pending.
    static void DeliverQueue()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }

    // A record as the dialog hands it to its OK check.
    GCalcColumnDialogData NewColumnRecord(const std::string& name, const std::string& expression,
                                          const std::vector<int>& sets) const
    {
        // Short name and options keep their defaults here. Tests that need others set them on the
        // returned copy before they validate it.
        GCalcColumnDialogData record;
        record.m_Definition.m_Name = name;
        record.m_Definition.m_Expression = expression;
        record.m_Definition.m_DataSetChoice.m_DataSetIDs = sets;
        // The new column's source, which fills nothing yet.
        record.m_SourceRef = GObjectRef{GObjectTypeCode::kCalcColumnSource, 9999};
        return record;
    }

    // Starting from the stored definition keeps the column's own name and sets, so an expression
    // is the one thing that differs. Note that m_InputColumnIDs carries the source's output
    // columns here, not the columns the expression reads. m_SourceRef names the source being
    // edited, against which circular references are judged.
    static GCalcColumnDialogData EditRecord(GCalcColumnSource* source,
                                            const std::string& expression)
    {
        GCalcColumnDialogData record;
        record.m_Definition = source->GetDefinition();
        record.m_Definition.m_Expression = expression;
        record.m_Definition.m_InputColumnIDs = source->GetAllOutputIDs();
        record.m_bEditingExisting = true;
        record.m_SourceRef = source->GetTypeAndID();
        return record;
    }

    GSourceServer* Server() const { return Brain()->GetSourceServer(); }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pX = nullptr;
};

}  // namespace

// ---- New Calculated Column ----

TEST_F(GCalcColumnSourceConfigureTest, ANewCalculatedColumnFollowsItsInputsThroughAChain)
{
    GColumn* y = NewCalculatedColumn("Y", "2*\"X\"+1");
    ASSERT_NE(y, nullptr);
    ASSERT_EQ(m_Dialogs.m_Captions, std::vector<std::string>{"New Calculated Column"});
    // This refers into the recorded dialogs, so it is read in full before Z is created: the next
    // dialog adds a record and may move the earlier ones. The defaults are visible although the
    // handler answers "Y", because the record is kept as it was offered.
    const GCalcColumnDialogData& offered = m_Dialogs.m_CalculatedColumnRecords.front();
    EXPECT_EQ(offered.m_Definition.m_Name, "Calc. Column 1");
    EXPECT_EQ(offered.m_Definition.m_ShortName, "CCol1");
    EXPECT_FALSE(offered.m_bEditingExisting);
    EXPECT_EQ(offered.m_Definition.m_DataSetChoice.m_DataSetIDs, std::vector<int>{m_pRun->GetID()});
    EXPECT_FALSE(offered.m_Definition.m_PickLists.m_FunctionNames.empty());

    EXPECT_TRUE(y->IsProtected());
    EXPECT_FALSE(y->IsTreatAsText());
    GCalcColumnSource* source = SourceOf(y);
    ASSERT_NE(source, nullptr);
    // The type code is written as the number 18, so this also fails if the code of a calculated
    // column's source is ever renumbered.
    EXPECT_EQ(y->GetDataSourceTypeAndID(), (GObjectRef{18, source->GetID()}));
    EXPECT_EQ(ValuesOrNaN(y), (std::vector<double>{3, 5, 7}));

    // Z names Y and not X, so a change of X can reach it only through Y's recomputation.
    GColumn* z = NewCalculatedColumn("Z", "\"Y\"*2");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(ValuesOrNaN(z), (std::vector<double>{6, 10, 14}));
    // With X at 1, 10, 3, row 1 of Y becomes 2*10+1 = 21 and row 1 of Z becomes 42, while the
    // other rows keep their values. Z gets no broadcast from the test itself.
    SetX(1, 10.0);
    EXPECT_EQ(ValuesOrNaN(y), (std::vector<double>{3, 21, 7}));
    EXPECT_EQ(ValuesOrNaN(z), (std::vector<double>{6, 42, 14}));
}

TEST_F(GCalcColumnSourceConfigureTest, CancellingTheDialogLeavesNoSource)
{
    // The dialog still runs once, but its answer is a cancel. The server must then have no child
    // and the data set must hold X alone.
    m_Dialogs.m_bAccept = false;
    SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
    EXPECT_EQ(m_Dialogs.m_Captions.size(), 1u);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(m_pRun->GetColumnIDs().size(), 1u);
}

TEST_F(GCalcColumnSourceConfigureTest, WithoutAnyColumnTheUserIsToldAndNoDialogRuns)
{
    // X is deleted here, so m_pX must not be used in the rest of this test.
    m_pRun->DeleteChild(m_pX->GetID());
    // The answer is queued before the message is sent, because the box is shown while the message
    // is being handled.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{
                  "Calculated columns need other, existing, columns to act on.  Import data or "
                  "create new manual columns before trying to make a calculated column."});
    EXPECT_TRUE(m_Dialogs.m_Captions.empty());
    EXPECT_EQ(Server()->GetNumChildren(), 0);
}

TEST_F(GCalcColumnSourceConfigureTest, DefaultNamesSkipTakenNamesAndFirstOutputs)
{
    m_Build.Column(m_pRun, "Calc. Column 1");
    // "Calc. Column 2.1" is what the first output of a matrix source named "Calc. Column 2" would
    // be called. Number 2 therefore counts as taken although no column has that exact name, and
    // the search ends at 3. The short name gets the same number.
    m_Build.Column(m_pRun, "Calc. Column 2.1");
    std::string name;
    std::string shortName;
    GCalcColumnSource::MakeDefaultColumnNames(&name, &shortName);
    EXPECT_EQ(name, "Calc. Column 3");
    EXPECT_EQ(shortName, "CCol3");
}

// ---- Undo, redo and editing ----

TEST_F(GCalcColumnSourceConfigureTest, UndoAndRedoTakeANewCalculatedColumnAwayAndBack)
{
    GColumn* y = NewCalculatedColumn("Y", "2*\"X\"+1");
    ASSERT_NE(NewCalculatedColumn("Z", "\"Y\"*2"), nullptr);
    ASSERT_EQ(Server()->GetNumChildren(), 2);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test. The text after the prefix is left open and is printed on failure.
    EXPECT_EQ(GetUndoMenuText().rfind("Undo Create New Calculated Column", 0), 0u)
        << GetUndoMenuText();

    // One undo takes back the latest step alone: Z and its source go, while Y stays and its source
    // is the server's one remaining child.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverQueue();
    EXPECT_EQ(m_pRun->FindColumnByName("Z"), nullptr);
    ASSERT_EQ(Server()->GetNumChildren(), 1);
    EXPECT_EQ(SourceOf(y), Server()->GetChildren().front());

    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    DeliverQueue();
    // Z is looked up by name again, since the column that existed before the undo was removed.
    GColumn* z = m_pRun->FindColumnByName("Z");
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(Server()->GetNumChildren(), 2);
    ASSERT_NE(SourceOf(z), nullptr);
    // X becomes 5, 2, 3, so Y is 11, 5, 7 and Z is 22, 10, 14. Right values here show that the
    // restored column follows its input again, not merely that its cells came back.
    SetX(0, 5.0);
    EXPECT_EQ(ValuesOrNaN(y), (std::vector<double>{11, 5, 7}));
    EXPECT_EQ(ValuesOrNaN(z), (std::vector<double>{22, 10, 14}));
}

TEST_F(GCalcColumnSourceConfigureTest, AnEditIsUndoneWithItsEngineFunction)
{
    GColumn* y = NewCalculatedColumn("Y", "2*\"X\"+1");
    GCalcColumnSource* source = SourceOf(y);
    ASSERT_NE(source, nullptr);
    // This replaces the handler left by NewCalculatedColumn, which would otherwise answer the edit
    // with the old name and expression.
    m_Dialogs.m_EditCalculatedColumn = [](GCalcColumnDialogData& record) {
        record.m_Definition.m_Expression = "3*\"X\"";
    };
    int32_t id = y->GetID();
    SendMessageToBrain(GDataMsg::kEditColumn, &id);
    EXPECT_EQ(m_Dialogs.m_Captions.back(), "Column Options");
    EXPECT_TRUE(m_Dialogs.m_CalculatedColumnRecords.back().m_bEditingExisting);
    EXPECT_EQ(ValuesOrNaN(y), (std::vector<double>{3, 6, 9}));
    EXPECT_EQ(GetUndoMenuText().rfind("Undo Edit Columns", 0), 0u) << GetUndoMenuText();

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    // The source is fetched from the column again instead of trusting the earlier pointer to
    // survive the undo.
    source = SourceOf(y);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetExpression(), "2*\"X\"+1");
    // The engine function is read before the queue is delivered, so the undo itself must have
    // restored it. The cells are compared only after delivery.
    const std::string body =
        Brain()->GetMathEngine()->GetFunctionDefinitionText(source->GetFunctionID());
    // The function body holds the column's identifier where the expression has its name. With
    // identifier 7, for example, the text looked for is 2*";7"+1.
    EXPECT_NE(body.find("2*\";" + std::to_string(m_pX->GetID()) + "\"+1"), std::string::npos)
        << body;
    DeliverQueue();
    EXPECT_EQ(ValuesOrNaN(y), (std::vector<double>{3, 5, 7}));
}

TEST_F(GCalcColumnSourceConfigureTest, CancellingAnEditRecordsNothing)
{
    GColumn* y = NewCalculatedColumn("Y", "2*\"X\"+1");
    // Creating Y is an undoable step of its own, so the stack is measured after it. The dialog is
    // switched to cancelling only then, as Y would not have been made otherwise.
    const int32_t steps = GetUndoStackSize();
    m_Dialogs.m_bAccept = false;
    int32_t id = y->GetID();
    SendMessageToBrain(GDataMsg::kEditColumn, &id);
    EXPECT_EQ(m_Dialogs.m_Captions.back(), "Column Options");
    EXPECT_EQ(GetUndoStackSize(), steps);
    EXPECT_EQ(SourceOf(y)->GetExpression(), "2*\"X\"+1");
}

// ---- The dialog's checks ----

TEST_F(GCalcColumnSourceConfigureTest, AColumnMayNotReferToItselfOrToWhatIsComputedFromIt)
{
    GColumn* b = NewCalculatedColumn("B", "\"X\"*2");
    GColumn* c = NewCalculatedColumn("C", "\"B\"+1");
    ASSERT_NE(c, nullptr);
    // B reads X and C reads B. The first case names B directly. The second names C, yet the column
    // reported is B, because the circle is closed through what C reads.
    const struct {
        const char* expression;
        const char* named;
    } cases[] = {{"\"B\"+1", "B"}, {"\"C\"+\"X\"", "B"}};
    for (const auto& each : cases) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(
            GCalcColumnSource::ValidateDialogDefinition(EditRecord(SourceOf(b), each.expression)),
            GCalcColumnSource::kCircularReference);
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                  std::string("The following column(s) create a circular dependency: ") +
                      each.named + ". Retype the definition without using these columns.");
    }
    // A trial function name must not stay defined in the engine after the checks; an ID of 0
    // stands for no such word.
    EXPECT_EQ(Brain()->GetMathEngine()->GetWordID("_TEST_ValidateDefinition_"), 0);
    // C may go on reading B, since B does not read C. No box is queued because none is expected.
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(EditRecord(SourceOf(c), "\"B\"*3")),
              GCalcColumnSource::kAccepted);
}

// Each column reads the two before it, so that the first ones are reached along exponentially
// many paths: sixty of them pass the dialog's checks and are made, and a column still may not
// come to read itself through all of them.
TEST_F(GCalcColumnSourceConfigureTest, SixtyColumnsEachReadingTheTwoBeforePassTheChecks)
{
    constexpr int kColumns = 60;
    std::vector<int> codes;
    std::string before = "\"X\"";
    std::string last = "\"X\"";
    GColumn* column = nullptr;
    for (int n = 1; n <= kColumns; ++n) {
        const std::string name = "Ch " + std::to_string(n);
        // Both names start as X, so Ch 1 is X+X = 2X, Ch 2 is X plus Ch 1 = 3X, and Ch 3 is Ch 1
        // plus Ch 2 = 5X.
        const std::string expression = before + "+" + last;
        // Capturing by reference works here because the message is handled within the same pass of
        // the loop, and the next pass installs a new handler.
        m_Dialogs.m_EditCalculatedColumn = [&](GCalcColumnDialogData& record) {
            record.m_Definition.m_Name = name;
            record.m_Definition.m_ShortName = "C" + std::to_string(n);
            record.m_Definition.m_Expression = expression;
            // The check runs inside the dialog's handler, on the record just filled in. Its codes
            // are collected and compared together after the loop.
            codes.push_back(GCalcColumnSource::ValidateDialogDefinition(record));
        };
        SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        column = m_pRun->FindColumnByName(name);
        ASSERT_NE(column, nullptr) << name;
        before = last;
        last = "\"" + name + "\"";
    }
    EXPECT_EQ(codes, std::vector<int>(kColumns, GCalcColumnSource::kAccepted));
    // Ch n is X times the (n + 2)th Fibonacci number; Ch 60 holds 4 052 739 537 881 X.
    EXPECT_EQ(ValuesOrNaN(column),
              (std::vector<double>{4052739537881.0, 8105479075762.0, 12158218613643.0}));

    // Ch 1 is reached again from Ch 60 through the whole chain. The box must name Ch 1, the column
    // being edited, and not Ch 60, which the expression mentions.
    GColumn* first = m_pRun->FindColumnByName("Ch 1");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(
        GCalcColumnSource::ValidateDialogDefinition(EditRecord(SourceOf(first), "\"Ch 60\"+\"X\"")),
        GCalcColumnSource::kCircularReference);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
              "The following column(s) create a circular dependency: Ch 1. Retype the definition "
              "without using these columns.");
}

TEST_F(GCalcColumnSourceConfigureTest, NamesAndDataSetsAreCheckedFirst)
{
    const int run = m_pRun->GetID();
    // There is no existing set to add to, but a new one is asked for, so the complaint is about
    // that set's name (6) and not about a missing set (7).
    GCalcColumnDialogData newSet = NewColumnRecord("Y", "\"X\"", {});
    newSet.m_Definition.m_DataSetChoice.m_bCreateNewDataSet = true;
    newSet.m_Definition.m_DataSetChoice.m_NewDataSetName = "a:b";
    GCalcColumnDialogData quoteAfterNoSet = NewColumnRecord("Y\"", "\"X\"", {});
    // The codes are written as numbers. Where one code covers several faults, as 1 does for a
    // forbidden character, an empty name and a taken name, the message tells them apart.
    const struct {
        GCalcColumnDialogData record;
        int code;
        const char* message;
    } cases[] = {
        {NewColumnRecord("Y", "\"X\"", {}), 7,
         "You must select (or create) at least one data set to add the new column to."},
        {newSet, 6,
         "Names cannot contain the characters colon (:) or double quote (\").  Please choose "
         "another name."},
        {NewColumnRecord("Y\"", "\"X\"", {run}), 1,
         "Names cannot contain the characters colon (:) or double quote (\").  Please choose "
         "another name."},
        {NewColumnRecord("", "\"X\"", {run}), 1,
         "An empty name was entered; names must contain at least one character."},
        {NewColumnRecord("X", "\"X\"", {run}), 1,
         "\"X\" is already being used.  Please type another name."},
        {NewColumnRecord("Y", "2", {run}), 3,
         "Expression must have at least one column name.  Please retype."},
    };
    for (const auto& each : cases) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(each.record), each.code)
            << each.message;
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), each.message);
    }
    // A bad name after a missing data set: both are told, the name's code wins.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(quoteAfterNoSet), 1);
    // A short name longer than the name, accepted, goes on to the expression.
    GCalcColumnDialogData longShort = NewColumnRecord("Y", "\"X\"*2", {run});
    // Six characters against a name of one bring up a question. Yes lets the check go on to the
    // expression, which passes with 0; No ends it with 2.
    longShort.m_Definition.m_ShortName = "Longer";
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(longShort), 0);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(longShort), 2);
}

TEST_F(GCalcColumnSourceConfigureTest, OnlyDataSetsHoldingEveryReferencedColumnTakeTheColumn)
{
    // Run 2 has no X. Offered together with Run 1 it is tolerated, but as the only target it
    // leaves no set that can compute the column, which gives code 3.
    GDataSet* run2 = m_Build.Set("Run 2");
    m_Build.Column(run2, "T", {1.0});
    const std::vector<int> both{m_pRun->GetID(), run2->GetID()};
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(NewColumnRecord("Y", "\"X\"*2", both)),
              0);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(
                  NewColumnRecord("Y", "\"X\"*2", {run2->GetID()})),
              3);
    EXPECT_NE(m_Fakes.m_Boxes.ShownTexts().back().find("You have used column names from more"),
              std::string::npos);

    m_Dialogs.m_EditCalculatedColumn = [&](GCalcColumnDialogData& record) {
        record.m_Definition.m_Name = "Y";
        record.m_Definition.m_Expression = "\"X\"*2";
        record.m_Definition.m_DataSetChoice.m_DataSetIDs = both;
    };
    SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
    ASSERT_EQ(Server()->GetNumChildren(), 1);
    auto* source = dynamic_cast<GCalcColumnSource*>(Server()->GetChildren().front());
    // Both sets were chosen in the dialog, yet the source keeps just Run 1 as its target, and no
    // column Y appears in Run 2.
    EXPECT_EQ(source->GetTargetDataSetIDs(), std::vector<int>{m_pRun->GetID()});
    EXPECT_EQ(run2->FindColumnByName("Y"), nullptr);
}

TEST_F(GCalcColumnSourceConfigureTest, PercentErrorsFromAColumnAreConfirmed)
{
    GCalcColumnDialogData record = NewColumnRecord("Y", "\"X\"*2", {m_pRun->GetID()});
    record.m_Options.m_bUseErrorCalculations = true;
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(record), 8);
    // With the error marked as fixed there is nothing to confirm, so no further box is queued and
    // the same record passes.
    record.m_Options.m_bErrorFixed = true;
    EXPECT_EQ(GCalcColumnSource::ValidateDialogDefinition(record), 0);
}
