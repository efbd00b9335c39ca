/*
 * Checks the identifiers of messages: the range of each family, the lookups from name to
 * identifier and back, and the captions. Tables and registered ranges are shared by the whole
 * process, so one fixture builds them before each test, and another clears them first and rebuilds
 * them afterwards. Name lookups find nothing until the tables are built. Expected values come
 * partly from numbers and texts written out here and partly from the rows of the message table
 * itself, so that each can expose a slip in the other.
 */
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "Resources/StringIDs.h"

namespace {

// Both bounds are inclusive, and the predicate must agree with them.
struct FamilyExpectation {
    const char* family;
    GMessageID first;
    GMessageID last;
    std::function<bool(GMessageID)> isInFamily;
};

// The ranges leave gaps, such as 61 to 999, 7000, 7017 to 7999 and 8032 to 49999. Tests further
// down take identifiers of no family, and room for new ranges, from these gaps, so a changed bound
// here may need changes there.
const FamilyExpectation kFamilies[] = {
    {"GCoreMsg", 0, 60, IsCoreMessage},
    {"GDataMsg", 1000, 1999, IsDataMessage},  // the command families reach their next thousand
    {"GDocMsg", 2000, 2999, IsDocMessage},
    {"GQZMsg", 3000, 3999, IsQZMessage},
    {"GGraphMsg", 4000, 4999, IsGraphMessage},
    {"GSourceMsg", 5000, 5999, IsSourceMessage},
    {"GPageMsg", 6000, 6999, IsPageMessage},
    {"GTempMsg", 50000, 50036, IsTempMessage},
    {"GUndoMsg", 7001, 7016, IsUndoMessage},
    {"GViewMsg", 8000, 8031, IsViewMessage},
};

class GMessageIDTest : public ::testing::Test {
protected:
    // This builds again for every test and so relies on a repeated build succeeding. A fatal
    // failure in SetUp keeps the test body from running against missing tables.
    void SetUp() override { ASSERT_TRUE(BuildAllMessageTables()); }
};

TEST(GMessageIDConstants, CarryTheirIdentifiers)
{
    // The numbers are written out, not taken from the table, so an edit that shifts an identifier
    // fails here.
    EXPECT_EQ(GCoreMsg::kNullMessage, 0);
    EXPECT_EQ(GCoreMsg::kMessageToUser, 60);
    EXPECT_EQ(GDataMsg::kAddNewDataSet, 1024);
    EXPECT_EQ(GDataMsg::kDataBrowserPreserveStateUpdate, 1064);
    EXPECT_EQ(GDocMsg::kReadFromStream, 2024);
    EXPECT_EQ(GQZMsg::kApplicationPreferencesChanged, 3020);
    EXPECT_EQ(GGraphMsg::kHandleAutoscale_From0, 4035);
    EXPECT_EQ(GSourceMsg::kDDK_DeveloperMessage5, 5072);
    EXPECT_EQ(GPageMsg::kGetNonPageRefs, 6080);
    EXPECT_EQ(GTempMsg::kTempEnd, 50036);
    EXPECT_EQ(GUndoMsg::kEmptyUndoAndRedoStacks, 7016);
    EXPECT_EQ(GViewMsg::kArrowRight, 8030);
    // Constants of identifiers that code uses but the name table leaves out.
    EXPECT_EQ(GDataMsg::kCreateNewDataSet, 1001);
    EXPECT_EQ(GQZMsg::kFilePrintData, 3006);
    EXPECT_EQ(GPageMsg::kInPlaceEditKey, 6048);
    EXPECT_EQ(GUndoMsg::kUndo, 7001);
    EXPECT_EQ(GUndoMsg::kRedo, 7003);
}

TEST(GMessageIDRanges, EachRangeTestHoldsExactlyForItsRange)
{
    // Each predicate is probed on both sides of both bounds. For GCoreMsg these are -1, 0, 60 and
    // 61, so negative identifiers must be refused too; for GPageMsg they are 5999, 6000, 6999 and
    // 7000.
    for (const FamilyExpectation& family : kFamilies) {
        SCOPED_TRACE(family.family);
        EXPECT_FALSE(family.isInFamily(family.first - 1));
        EXPECT_TRUE(family.isInFamily(family.first));
        EXPECT_TRUE(family.isInFamily(family.last));
        EXPECT_FALSE(family.isInFamily(family.last + 1));
    }
}

// The tables and the registry as the process starts them, whatever an earlier test built or
// registered; built again afterwards, as the brain's constructor leaves them for later tests.
class GMessageIDFromStartUp : public ::testing::Test {
protected:
    void SetUp() override { ClearAllMessageTables(); }
    // Clearing comes first because a test may have registered ranges of its own. A leftover 1000
    // to 1064, for example, would overlap the 1000 to 1999 of GDataMsg.
    void TearDown() override
    {
        ClearAllMessageTables();
        BuildAllMessageTables();
    }
};

TEST_F(GMessageIDFromStartUp, TablesAreEmptyUntilBuilt)
{
    EXPECT_EQ(GetMessageName(GDataMsg::kAddNewDataSet), "");
    // 0 means not found, but it is also the identifier of GCoreMsg::kNullMessage, so the result
    // alone cannot tell the two apart.
    EXPECT_EQ(GetMessageID("GDataMsg::kAddNewDataSet"), 0);
    EXPECT_FALSE(IsRegisteredMessage(1024));
}

// One row of the message table as the table itself gives it.
struct MessageRow {
    const char* family;
    const char* name;  // null for a constant the name table leaves out
    GMessageID id;
    int caption;  // its string, 0 for none
};

// The included file is a list of macro calls, so the macros must be defined before it. Family
// lines expand to nothing here. A message line becomes one row whose name is joined from adjacent
// string literals, as in "GDataMsg" "::" "kAddNewDataSet"; an unnamed one gets a null name.
// Undefining the macros afterwards leaves them free for another use of the list.
const MessageRow kRows[] = {
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last)
#define TABULIX_MESSAGE(family, constant, id, caption)                                             \
    {#family, #family "::" #constant, id, caption},
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, caption) {#family, nullptr, id, caption},
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE
};

// Every row of the table: its identifier lies in its family's range and is no other row's, a
// named one leads from its name to its identifier and back, an unnamed one has no name, and a
// caption's text is the row's string.
TEST_F(GMessageIDTest, EveryRowIsReachedByItsNameAndCaption)
{
    std::set<GMessageID> ids;
    for (const MessageRow& row : kRows) {
        SCOPED_TRACE(row.id);
        // The insertion fails for an identifier already seen, which is how two rows sharing one
        // are caught. The filled set also serves the second loop below.
        EXPECT_TRUE(ids.insert(row.id).second);
        // One side is made a std::string so that the characters are compared; comparing two char
        // pointers would compare addresses.
        const auto family = std::find_if(
            std::begin(kFamilies), std::end(kFamilies),
            [&row](const FamilyExpectation& f) { return f.family == std::string(row.family); });
        // Must be fatal, since the next line dereferences the iterator.
        ASSERT_NE(family, std::end(kFamilies));
        EXPECT_TRUE(family->isInFamily(row.id));
        if (row.name != nullptr) {
            EXPECT_EQ(GetMessageName(row.id), row.name);
            EXPECT_EQ(GetMessageID(row.name), row.id);
        } else {
            EXPECT_EQ(GetMessageName(row.id), "");
        }
        if (row.caption != 0)
            EXPECT_EQ(GetMessageDescription(row.id), LoadResourceString(row.caption));
        else
            EXPECT_EQ(GetMessageDescription(row.id), "");
    }
    // Nothing outside the table has a name or a caption.
    for (const FamilyExpectation& family : kFamilies) {
        EXPECT_TRUE(IsRegisteredMessage(family.first)) << family.family;
        EXPECT_TRUE(IsRegisteredMessage(family.last)) << family.family;
        // Walks the whole range, 1000 to 1999 for GDataMsg, and skips the identifiers that have a
        // row. The rest must give empty texts, unlike identifiers outside every family, whose
        // description is "MESSAGE!".
        for (GMessageID id = family.first; id <= family.last; ++id) {
            if (ids.contains(id))
                continue;
            EXPECT_EQ(GetMessageName(id), "") << id;
            EXPECT_EQ(GetMessageDescription(id), "") << id;
        }
    }
}

TEST_F(GMessageIDTest, NamesOfSingleMessages)
{
    EXPECT_EQ(GetMessageName(6080), "GPageMsg::kGetNonPageRefs");
    EXPECT_EQ(GetMessageName(0), "GCoreMsg::kNullMessage");
    EXPECT_EQ(GetMessageName(1024), "GDataMsg::kAddNewDataSet");
    EXPECT_EQ(GetMessageName(50036), "GTempMsg::kTempEnd");
    EXPECT_EQ(GetPageMsgName(6080), "GPageMsg::kGetNonPageRefs");
    // 1024 does have a name, but in GDataMsg, and the lookup for one family does not look into
    // another.
    EXPECT_EQ(GetPageMsgName(1024), "");
    // Captioned commands without a name, and identifiers outside every range.
    EXPECT_EQ(GetMessageName(1001), "");
    EXPECT_EQ(GetMessageName(GQZMsg::kFilePrintData), "");
    EXPECT_EQ(GetMessageName(GPageMsg::kInPlaceEditKey), "");
    EXPECT_EQ(GetMessageName(2020), "");
    EXPECT_EQ(GetMessageName(99), "");
    EXPECT_EQ(GetMessageName(-1), "");
    // 7000 falls between GPageMsg, which ends at 6999, and GUndoMsg, which starts at 7001.
    EXPECT_EQ(GetMessageName(7000), "");
}

TEST_F(GMessageIDTest, IdentifiersOfNames)
{
    struct Case {
        const char* text;
        GMessageID id;
    };
    // Spaces are ignored wherever they stand, so " GData Msg:: kAddNew DataSet " still gives 1024,
    // but the case of letters counts. Both the family and the constant are needed: "GCoreMsg" and
    // "kAddNewDataSet" alone give 0.
    const Case cases[] = {
        {"GPageMsg::kGetNonPageRefs", 6080},
        {"GDataMsg::kAddNewDataSet", 1024},
        {" GData Msg:: kAddNew DataSet ", 1024},
        {"GQZMsg::kFileExportText", 3002},
        {"GDocMsg::kSetFilePath", 2019},
        {"GCoreMsg::kNullMessage", 0},
        {"GCoreMsg", 0},
        {"GCoreMsg::kNoSuchMessage", 0},
        {"GDataMsg::kFileQuit", 0},          // a name of another family
        {"GQZMsg::kFilePrintData", 0},       // constant only, not in the name table
        {"GDataMsg::kCreateNewDataSet", 0},  // caption only
        {"kAddNewDataSet", 0},
        {"GCor", 0},
        {"", 0},
        {"gdatamsg::kaddnewdataset", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMessageID(c.text), c.id) << '"' << c.text << '"';
    // A null pointer is answered like an unknown name.
    EXPECT_EQ(GetMessageID(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(GetMessageID(std::string("GViewMsg::kDraw")), 8001);
}

TEST_F(GMessageIDTest, FamilyLookupsDoNotReachUnnamedIdentifiers)
{
    // An empty text must not match a row that has no name; in GQZMsg such a match could give 3006,
    // the identifier of the unnamed kFilePrintData.
    EXPECT_EQ(GetCoreMsgID(""), 0);
    EXPECT_EQ(GetQZMsgID(""), 0);
    EXPECT_EQ(GetCoreMsgID("GCoreMsg::kFileQuit"), 2);
    // The name is valid and gives 2 in its own family, but the prefix must fit the family asked.
    EXPECT_EQ(GetDataMsgID("GCoreMsg::kFileQuit"), 0);
}

TEST_F(GMessageIDTest, EveryCaptionHasItsText)
{
    struct Case {
        GMessageID id;
        const char* caption;
    };
    // The texts are written out, whereas the test of every row compares with the string table and
    // would not notice a changed string. Captions are not unique: "Paste" belongs to 20, 1057,
    // 6058 and 8025, so no caption can be used to find an identifier.
    const Case cases[] = {
        {18, "Cut"},
        {20, "Paste"},
        {21, "Clear"},
        {22, "Delete"},
        {23, "Delete"},
        {26, "Duplicate"},
        {27, "StrikeThrough Data Cells"},
        {28, "Restore Data Cells"},
        {1000, "Cut"},
        {1001, "Create New Data Set"},
        {1002, "Create New Manual Column"},
        {1003, "Create New Calculated Column"},
        {1004, "Edit Column"},
        {1005, "Edit Columns"},
        {1057, "Paste"},
        {1006, "Column Options"},
        {1007, "Delete Column"},
        {1008, "Sort Data Set"},
        {1009, "Edit Data Set"},
        {1010, "Get Selected Data Sets"},
        {1011, "Clear All Data"},
        {1054, "Create New Data Set"},
        {1055, "Delete Data Set or Column"},
        {2010, "Page Setup"},
        {2011, "User Preferences"},
        {2012, "File Settings"},
        {3000, "Import From TI Calculator"},
        {3001, "Import From Xandel"},
        {3004, "Print Options"},
        {3005, "Print Preview"},
        {4000, "Create New Cartesian Graph"},
        {4001, "Create New Histogram Graph"},
        {4002, "Create New FFT Graph"},
        {4003, "Graph Options"},
        {4004, "X-Axis Settings"},
        {4005, "Y-Axis Settings"},
        {4006, "Polar Graph Options"},
        {4007, "Histogram Graph Options"},
        {4008, "Pie Graph Options"},
        {4009, "FFT Graph Options"},
        {4010, "Create New Cartesian Graph"},
        {4011, "Create New Polar Graph"},
        {4012, "Create New Histogram Graph"},
        {4015, "Examine"},
        {4016, "Examine"},
        {4018, "Tangent"},
        {4019, "Tangent"},
        {4021, "Integral"},
        {4022, "Statistics"},
        {4023, "Legend"},
        {4024, "Legend"},
        {4026, "Linear Fit"},
        {4027, "Curve Fit"},
        {4028, "Interpolate"},
        {4029, "Interpolate"},
        {4030, "Interpolate"},
        {4031, "Zoom In"},
        {4032, "Zoom Out"},
        {4033, "Autoscale"},
        {4036, "Change Graph X Min"},
        {4037, "Change Graph X Max"},
        {4038, "Graph Axis Range Change"},
        {4039, "Graph Selection Changed"},
        {4048, "Helper Object"},
        {4053, "Bin Size Change"},
        {5015, "Import Text"},
        {6003, "Oval Options"},
        {6004, "Rectangle Options"},
        {6005, "Table Options"},
        {6006, "Text Options"},
        {6007, "Helper Examine Options"},
        {6008, "Helper Legend Options"},
        {6009, "Helper Linear Fit Options"},
        {6010, "Helper Curve Fit Options"},
        {6011, "Helper Statistics Options"},
        {6012, "Helper Statistics Options"},
        {6013, "Create New Table"},
        {6014, "Create New Text"},
        {6016, "Create New Oval"},
        {6017, "Create New Rectangle"},
        {6019, "Move to Front"},
        {6020, "Move Forward"},
        {6021, "Move to Back"},
        {6022, "Move Backward"},
        {6024, "Group Objects"},
        {6025, "Ungroup Objects"},
        {6026, "Auto Arrange"},
        {6029, "Lock Objects"},
        {6030, "Unlock Objects"},
        {6031, "Page Options"},
        {6032, "Create New Page"},
        {6033, "Delete Page"},
        {6034, "Next Page"},
        {6035, "Previous Page"},
        {6036, "Go to Page"},
        {6037, "Page Layout View"},
        {6039, "Fit Width"},
        {6040, "Actual Size"},
        {6041, "Edit Cell"},
        {6042, "Add Cell"},
        {6043, "Change Column Width"},
        {6044, "Delete Cell Range"},
        {6045, "Delete Cells"},
        {6048, "Edit Special Key"},
        {6049, "Paste Text"},
        {6050, "Delete Cells"},
        {6055, "Fit objects to Page"},
        {6056, "Select All"},
        {6057, "Unselect All"},
        {6058, "Paste"},
        {6064, "Align Left"},
        {6065, "Align Right"},
        {6066, "Align Top"},
        {6067, "Align Bottom"},
        {6068, "Align Top Left"},
        {6069, "Align Top Right"},
        {6070, "Align Bottom Left"},
        {6071, "Align Bottom Right"},
        {6072, "Align Center"},
        {6073, "Align Horizontal Center"},
        {6074, "Align Vertical Center"},
        {6075, "Align Space Evenly Across"},
        {6076, "Align Space Evenly Down"},
        {7001, "Undo"},
        {7003, "Redo"},
        {8005, "Move or Resize"},
        {8008, "Select"},
        {8009, "Select All"},
        {8024, "Drag and Drop"},
        {8025, "Paste"},
        {8031, "Text Edit"},
        {50019, "Object Deleted"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMessageDescription(c.id), c.caption) << c.id;
    EXPECT_EQ(GetMessageDescription(6038), "");
    // A name does not imply a caption: 1024 is GDataMsg::kAddNewDataSet and has no text.
    EXPECT_EQ(GetMessageDescription(1024), "");
    EXPECT_EQ(GetMessageDescription(3006), "");
    EXPECT_EQ(GetDataMsgDescription(1001), "Create New Data Set");
    // The caption exists, but 1001 is not a core message, so the core lookup gives an empty text.
    EXPECT_EQ(GetCoreMsgDescription(1001), "");
}

TEST(GMessageIDDescription, OutsideEveryFamilyIsMessage)
{
    // Most of these sit right beside a bound: 61 follows the last core message, 7000 and 7017
    // enclose GUndoMsg, 8032 follows GViewMsg, and 49999 and 50037 enclose GTempMsg.
    for (GMessageID id : {-1, 61, 99, 999, 7000, 7017, 7999, 8032, 49999, 50037})
        EXPECT_EQ(GetMessageDescription(id), "MESSAGE!") << id;
}

TEST_F(GMessageIDFromStartUp, RefusesReversedAndOverlappingRanges)
{
    // Tried before the tables are built, so that only the reversed order can be the reason for
    // refusal; afterwards 5 to 10 would also overlap the core range 0 to 60.
    EXPECT_FALSE(RegisterMessageRange(10, 5));
    ASSERT_TRUE(BuildAllMessageTables());
    // Fills the gap between 60 and 1000 exactly. Touching a neighbor is not overlapping, as the
    // bounds are inclusive.
    EXPECT_TRUE(RegisterMessageRange(61, 999));
    EXPECT_TRUE(IsRegisteredMessage(61));
    EXPECT_TRUE(IsRegisteredMessage(999));
    EXPECT_FALSE(IsRegisteredMessage(7017));
    EXPECT_FALSE(RegisterMessageRange(55, 70));      // first end inside a range
    EXPECT_FALSE(RegisterMessageRange(7000, 7001));  // last end inside a range
    // 8032 is free, but 50000 is the first identifier of GTempMsg.
    EXPECT_FALSE(RegisterMessageRange(8032, 50000));
    // A range of one identifier is valid, and registering it again is refused because it overlaps
    // itself.
    EXPECT_TRUE(RegisterMessageRange(9000, 9000));
    EXPECT_FALSE(RegisterMessageRange(9000, 9000));
    EXPECT_TRUE(RegisterMessageRange(8500, 8600));
    // Neither 8400 nor 8700 lies in a registered range, so a check of the two ends alone would
    // miss the 8500 to 8600 between them.
    EXPECT_FALSE(RegisterMessageRange(8400, 8700));  // encloses a registered range
}

TEST_F(GMessageIDFromStartUp, EnclosingARangeIsRefused)
{
    // The tables are not built here, so this is the one range registered. 900 to 1100 encloses it
    // and is refused; that 900 to 999 is then accepted shows that the refused call left nothing
    // behind.
    ASSERT_TRUE(RegisterMessageRange(1000, 1064));
    EXPECT_FALSE(RegisterMessageRange(900, 1100));
    EXPECT_TRUE(RegisterMessageRange(900, 999));
}

TEST(GMessageIDTables, ASecondBuildKeepsTheSameContents)
{
    ASSERT_TRUE(BuildAllMessageTables());
    // The families' ranges are registered by now, and RegisterMessageRange refuses a range it
    // already has, yet a second build must still report success and keep names, identifiers and
    // captions. The fixture that builds before each test depends on this.
    ASSERT_TRUE(BuildAllMessageTables());
    EXPECT_EQ(GetMessageName(1024), "GDataMsg::kAddNewDataSet");
    EXPECT_EQ(GetMessageID("GDataMsg::kAddNewDataSet"), 1024);
    EXPECT_EQ(GetMessageDescription(1001), "Create New Data Set");
}

}  // namespace
