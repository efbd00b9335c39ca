// A calculated column over two data sets whose input was renamed in one of them: whatever the
// user does next (deletes the other set's side, copies one set, undoes and redoes), the column's
// expression names what its remaining pipes read, so that the document saved opens again and a
// copy pastes, computing the same values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/HistogramGraphFixture.h"

namespace fs = std::filesystem;

namespace {

class GCalcColumnOverTwoSetsTest : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path =
            fs::temp_directory_path() / ("tabulix-two-sets-" + std::to_string(::getpid()) + ".qz3");
        SetUndoLevel(100);
        // The paste's and Open's refusals come in boxes: the tests read what was shown.
        m_Fakes.m_Boxes.AnswerAnyWithOK();
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }

    // Run 1 (Height 2, 4, 6) and Run 2 (Height 10, 20), and Half = "Height"/2 over both, made
    // as the Data menu makes it.
    void BuildHalfOverTwoRuns()
    {
        GDataSet* first = m_Build.Set("Run 1");
        GDataSet* second = m_Build.Set("Run 2");
        m_Build.Column(first, "Height", {2.0, 4.0, 6.0});
        m_Build.Column(second, "Height", {10.0, 20.0});
        DefineOver("Half", "\"Height\"/2", {first->GetID(), second->GetID()});
    }

    void DefineOver(const std::string& name, const std::string& expression,
                    const std::vector<int>& sets)
    {
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditCalculatedColumn = [=](GCalcColumnDialogData& record) {
            record.m_Definition.m_Name = name;
            record.m_Definition.m_ShortName = name;
            record.m_Definition.m_Expression = expression;
            record.m_Definition.m_DataSetChoice.m_DataSetIDs = sets;
        };
        World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        DeliverPosted();
    }

    GColumn* Column(const std::string& qualifiedName) const
    {
        const std::size_t colon = qualifiedName.find(':');
        GDataSet* set = World()->FindDataSetByName(qualifiedName.substr(0, colon));
        return set != nullptr ? set->FindColumnByName(qualifiedName.substr(colon + 1)) : nullptr;
    }

    // Renames the column as its options dialog does.
    void Rename(const std::string& qualifiedName, const std::string& name)
    {
        GColumn* column = Column(qualifiedName);
        ASSERT_NE(column, nullptr) << qualifiedName;
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditManualColumn = [name](GManualColumnDialogData& record) {
            record.m_Definition.m_Name = name;
        };
        int32_t id = column->GetID();
        SendMessageToBrain(GDataMsg::kEditColumn, &id);
        DeliverPosted();
        ASSERT_EQ(column->GetName(), name);
    }

    // Deletes a data set ("Run 2") or a column ("Run 2:Half") as the data browser does.
    void Delete(const std::string& what)
    {
        GStdObject* object = what.find(':') != std::string::npos
                                 ? static_cast<GStdObject*>(Column(what))
                                 : static_cast<GStdObject*>(World()->FindDataSetByName(what));
        ASSERT_NE(object, nullptr) << what;
        DeleteInDataBrowser(object);
    }

    void Copy(const std::string& setName)
    {
        GDataSet* set = World()->FindDataSetByName(setName);
        ASSERT_NE(set, nullptr) << setName;
        std::vector<GObjectRef> selection{set->GetTypeAndID()};
        ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &selection), 0);
    }

    // Pastes what was copied; answers the first message shown (empty when none).
    std::string Paste()
    {
        const std::size_t before = m_Fakes.m_Boxes.ShownTexts().size();
        World()->Message(GDataMsg::kDataBrowserPaste, nullptr);
        DeliverPosted();
        return FirstShownSince(before);
    }

    void UndoAndRedo(int32_t message)
    {
        SendMessageToBrain(message, nullptr);
        DeliverPosted();
    }

    // The first calculated-column source whose expression does not name what it reads; 0 when
    // every one does (what Open and paste check).
    int32_t FirstNotAgreeing() const
    {
        return GCalcColumnSource::FindFirstNotAgreeing(Brain()->GetSourceServer()->GetChildIDs());
    }

    // Saves and opens the document as a user would; answers the first message shown.
    std::string SaveAndOpen()
    {
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        EXPECT_TRUE(document->Save());
        const std::size_t before = m_Fakes.m_Boxes.ShownTexts().size();
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        EXPECT_TRUE(document->Open(&ref, false));
        DeliverPosted();
        return FirstShownSince(before);
    }

    std::string FirstShownSince(std::size_t before) const
    {
        const std::vector<std::string>& boxes = m_Fakes.m_Boxes.ShownTexts();
        return boxes.size() > before ? boxes[before] : std::string();
    }

    // New cells in a column, announced as an edit announces them.
    void Refill(const std::string& qualifiedName, const std::vector<Cell>& cells)
    {
        GColumn* column = Column(qualifiedName);
        ASSERT_NE(column, nullptr) << qualifiedName;
        DataWorldBuilder::Fill(column, cells);
        column->Broadcast(GDataMsg::kDataObjectChangedData, column);
        DeliverPosted();
    }

    std::string ExpressionOf(const std::string& qualifiedName) const
    {
        GColumn* column = Column(qualifiedName);
        if (column == nullptr)
            return "(no column)";
        auto* source =
            dynamic_cast<GCalcColumnSource*>(GetSourceObjectPtr(column->GetDataSourceID()));
        return source != nullptr ? source->GetExpression() : "(no source)";
    }

    std::vector<double> ValuesOf(const std::string& qualifiedName) const
    {
        GColumn* column = Column(qualifiedName);
        return column != nullptr ? Values(column) : std::vector<double>{};
    }

    fs::path m_Path;
    FakeClipboard m_Clipboard;
};

}  // namespace

class GCalcColumnOtherSideDeletedTest : public GCalcColumnOverTwoSetsTest,
                                        public ::testing::WithParamInterface<const char*> {};

// Run 1's Height renamed H1 (the expression keeps "Height", Run 2's name), then Run 2's side
// goes: the expression follows the name Run 1's pipe reads, before and after undo and redo, and
// the saved document opens computing Run 1's Half from H1.
TEST_P(GCalcColumnOtherSideDeletedTest, TheExpressionFollowsTheRemainingInputsName)
{
    BuildHalfOverTwoRuns();
    Rename("Run 1:Height", "H1");
    EXPECT_EQ(ExpressionOf("Run 1:Half"), "\"Height\"/2");
    EXPECT_EQ(FirstNotAgreeing(), 0);

    Delete(GetParam());
    EXPECT_EQ(FirstNotAgreeing(), 0) << ExpressionOf("Run 1:Half");
    EXPECT_EQ(ExpressionOf("Run 1:Half"), "\"H1\"/2");
    UndoAndRedo(GUndoMsg::kUndo);
    EXPECT_EQ(FirstNotAgreeing(), 0);
    EXPECT_EQ(ExpressionOf("Run 2:Half"), "\"Height\"/2");
    EXPECT_EQ(ValuesOf("Run 2:Half"), (std::vector<double>{5.0, 10.0}));
    UndoAndRedo(GUndoMsg::kRedo);
    EXPECT_EQ(FirstNotAgreeing(), 0);
    EXPECT_EQ(ExpressionOf("Run 1:Half"), "\"H1\"/2");

    EXPECT_EQ(SaveAndOpen(), "");
    EXPECT_EQ(ExpressionOf("Run 1:Half"), "\"H1\"/2");
    EXPECT_EQ(ValuesOf("Run 1:Half"), (std::vector<double>{1.0, 2.0, 3.0}));
    // The column still follows its input.
    Refill("Run 1:H1", {8.0});
    EXPECT_EQ(ValuesOf("Run 1:Half"), (std::vector<double>{4.0}));
}

INSTANTIATE_TEST_SUITE_P(Sides, GCalcColumnOtherSideDeletedTest,
                         ::testing::Values("Run 2", "Run 2:Height", "Run 2:Half"));

class GCalcColumnOneSideCopiedTest : public GCalcColumnOverTwoSetsTest,
                                     public ::testing::WithParamInterface<bool> {};

// After the same rename, Run 1 alone copied from the data browser pastes (into a new document,
// or beside the original) with a column computed from H1, and the original keeps computing
// Run 2's Half from Run 2's Height.
TEST_P(GCalcColumnOneSideCopiedTest, TheCopyOfOneSetPastesComputingFromItsOwnInput)
{
    const bool intoNewDocument = GetParam();
    BuildHalfOverTwoRuns();
    Rename("Run 1:Height", "H1");
    Copy("Run 1");
    if (intoNewDocument) {
        SaveAndOpen();  // leaves nothing to ask about
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        DeliverPosted();
        ASSERT_EQ(World()->FindDataSetByName("Run 2"), nullptr);
    }
    EXPECT_EQ(Paste(), "");
    const std::string pasted = intoNewDocument ? "Run 1" : "Run 1 2";
    ASSERT_NE(World()->FindDataSetByName(pasted), nullptr)
        << "the paste made no data set " << pasted;
    EXPECT_EQ(ExpressionOf(pasted + ":Half"), "\"H1\"/2");
    EXPECT_EQ(ValuesOf(pasted + ":Half"), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(FirstNotAgreeing(), 0);
    if (!intoNewDocument) {
        EXPECT_EQ(ValuesOf("Run 2:Half"), (std::vector<double>{5.0, 10.0}));
        // The copy's column reads the copy's input, not the original's.
        Refill("Run 2:Height", {100.0});
        EXPECT_EQ(ValuesOf(pasted + ":Half"), (std::vector<double>{1.0, 2.0, 3.0}));
        EXPECT_EQ(ValuesOf("Run 2:Half"), (std::vector<double>{50.0}));
    }
    EXPECT_EQ(SaveAndOpen(), "");
    EXPECT_EQ(ValuesOf(pasted + ":Half"), (std::vector<double>{1.0, 2.0, 3.0}));
}

INSTANTIATE_TEST_SUITE_P(Targets, GCalcColumnOneSideCopiedTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "NewDocument" : "SameDocument";
                         });

// Quarter = "Half"/2 reads Half in both sets; Run 2 is copied and pasted beside them, then the
// data browser deletes Run 1's Half (and Undo and Redo go over it): no source is left with a pipe
// whose columns are gone, the saved document opens, and the columns left compute as before.
TEST_F(GCalcColumnOverTwoSetsTest, DeletingAnOutputOthersReadAfterAPasteOfTheOtherSet)
{
    BuildHalfOverTwoRuns();
    const std::vector<int> both{World()->FindDataSetByName("Run 1")->GetID(),
                                World()->FindDataSetByName("Run 2")->GetID()};
    DefineOver("Quarter", "\"Half\"/2", both);
    Rename("Run 1:Height", "H1");
    Copy("Run 2");
    EXPECT_EQ(Paste(), "");
    ASSERT_NE(World()->FindDataSetByName("Run 2 2"), nullptr);

    Delete("Run 1:Half");
    EXPECT_EQ(Column("Run 1:Quarter"), nullptr) << "it read the deleted column";
    EXPECT_EQ(FirstNotAgreeing(), 0);
    for (int i = 0; i < 2; ++i) {
        UndoAndRedo(GUndoMsg::kUndo);
        EXPECT_EQ(FirstNotAgreeing(), 0);
        EXPECT_EQ(ValuesOf("Run 1:Quarter"), (std::vector<double>{0.5, 1.0, 1.5}));
        UndoAndRedo(GUndoMsg::kRedo);
        EXPECT_EQ(FirstNotAgreeing(), 0);
    }
    // The other sets' columns still follow their inputs.
    Refill("Run 2:Height", {40.0});
    Refill("Run 2 2:Height", {80.0});
    EXPECT_EQ(ValuesOf("Run 2:Quarter"), (std::vector<double>{10.0}));
    EXPECT_EQ(ValuesOf("Run 2 2:Quarter"), (std::vector<double>{20.0}));

    EXPECT_EQ(SaveAndOpen(), "");
    EXPECT_EQ(FirstNotAgreeing(), 0);
    EXPECT_EQ(ValuesOf("Run 2:Half"), (std::vector<double>{20.0}));
    EXPECT_EQ(ValuesOf("Run 2 2:Quarter"), (std::vector<double>{20.0}));
    EXPECT_EQ(ValuesOf("Run 1:H1"), (std::vector<double>{2.0, 4.0, 6.0}));
}
