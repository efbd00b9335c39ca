/*
 * Checks the message identifiers, which fall into ten families with separate number ranges, and
 * the lookups between identifier, name and caption. The constants, the range tests and the
 * description of identifiers outside the families are checked without building anything. Names,
 * reverse lookups and registered ranges come from tables that BuildAllMessageTables fills, and the
 * GMessageIDTest fixture calls it before each test. The tables are shared by the whole process, so
 * the tests that expect them empty need a process in which nothing was built before.
 */
#include "GSource/GMessageID.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GSource/GResourceStrings.h"

namespace {

// What one family must contain. Both ends of the range belong to it; names counts the identifiers
// that have a name, captions the table rows with a caption. Ranges may have gaps, so names can be
// smaller than the range: GDocMsg spans 25 identifiers but has 21 names.
struct FamilyExpectation {
    const char* family;
    GMessageID first;
    GMessageID last;
    std::function<bool(GMessageID)> isInFamily;
    int names;
    int captions;
};

const FamilyExpectation kFamilies[] = {
    { "GCoreMsg", 0, 60, IsCoreMessage, 58, 8 },
    { "GDataMsg", 1000, 1064, IsDataMessage, 53, 14 },
    { "GDocMsg", 2000, 2024, IsDocMessage, 21, 3 },
    { "GQZMsg", 3000, 3020, IsQZMessage, 14, 4 },
    { "GGraphMsg", 4000, 4053, IsGraphMessage, 54, 35 },
    { "GSourceMsg", 5000, 5072, IsSourceMessage, 72, 1 },
    { "GPageMsg", 6000, 6080, IsPageMessage, 24, 57 },
    { "GTempMsg", 50000, 50036, IsTempMessage, 36, 1 },
    { "GUndoMsg", 7001, 7016, IsUndoMessage, 14, 2 },
    { "GViewMsg", 8000, 8031, IsViewMessage, 27, 6 },
};

// Rows of the data file that carry a caption, per family; compared with the expected counts so
// that a lost caption row shows even where the string table has no text for it yet.
int CaptionRowsOf(const std::string& family)
{
    int count = 0;
// The table file is a list of macro calls, and the definitions here decide what each row turns
// into. Family rows turn into nothing.
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last)
// Each row becomes an if statement in this function. #fam turns the row's family into text, to be
// compared with the parameter.
#define TABULIX_MESSAGE(fam, constant, id, captionString)                                          \
    if (family == #fam && (captionString) != 0)                                                    \
        ++count;
// Rows without a name can still carry a caption, so they are counted the same way.
#define TABULIX_UNNAMED_MESSAGE(fam, constant, id, captionString)                                  \
    TABULIX_MESSAGE(fam, constant, id, captionString)
#include "GSource/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE
    return count;
}

class GMessageIDTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on half-built
    // tables.
    void SetUp() override { ASSERT_TRUE(BuildAllMessageTables()); }
};

TEST(GMessageIDConstants, CarryTheirIdentifiers)
{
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
    // Each test is tried on both ends and one step outside them, where a wrong comparison would
    // show.
    for (const FamilyExpectation& family : kFamilies) {
        SCOPED_TRACE(family.family);
        EXPECT_FALSE(family.isInFamily(family.first - 1));
        EXPECT_TRUE(family.isInFamily(family.first));
        EXPECT_TRUE(family.isInFamily(family.last));
        EXPECT_FALSE(family.isInFamily(family.last + 1));
    }
}

// This holds only while nothing in the process has built the tables. The constants already have
// their values, but looking them up gives an empty name or 0.
TEST(GMessageIDTables, AreEmptyUntilBuilt)
{
    EXPECT_EQ(GetMessageName(GDataMsg::kAddNewDataSet), "");
    EXPECT_EQ(GetMessageID("GDataMsg::kAddNewDataSet"), 0);
    EXPECT_FALSE(IsRegisteredMessage(1024));
}

TEST_F(GMessageIDTest, EachFamilyHasAllItsNamesAndCaptionRows)
{
    for (const FamilyExpectation& family : kFamilies) {
        SCOPED_TRACE(family.family);
        int names = 0;
        for (GMessageID id = family.first; id <= family.last; ++id) {
            std::string name = GetMessageName(id);
            // Gaps in the range give an empty name and are not counted.
            if (name.empty())
                continue;
            ++names;
            // rfind with position 0 can match only at the start, so this tests for the prefix.
            EXPECT_EQ(name.rfind(std::string(family.family) + "::k", 0), 0u) << name;
            // The way back must give the same identifier. For identifier 0 this proves little,
            // since 0 is also the answer for an unknown name.
            EXPECT_EQ(GetMessageID(name), id) << name;
        }
        EXPECT_EQ(names, family.names);
        EXPECT_EQ(CaptionRowsOf(family.family), family.captions);
        EXPECT_TRUE(IsRegisteredMessage(family.first));
        EXPECT_TRUE(IsRegisteredMessage(family.last));
    }
}

TEST_F(GMessageIDTest, NamesOfSingleMessages)
{
    EXPECT_EQ(GetMessageName(6080), "GPageMsg::kGetNonPageRefs");
    EXPECT_EQ(GetMessageName(0), "GCoreMsg::kNullMessage");
    EXPECT_EQ(GetMessageName(1024), "GDataMsg::kAddNewDataSet");
    EXPECT_EQ(GetMessageName(50036), "GTempMsg::kTempEnd");
    EXPECT_EQ(GetPageMsgName(6080), "GPageMsg::kGetNonPageRefs");
    // A family's own lookup does not answer for others: 1024 has a name, but in GDataMsg.
    EXPECT_EQ(GetPageMsgName(1024), "");
    // Captioned commands without a name, and identifiers outside every range.
    EXPECT_EQ(GetMessageName(1001), "");
    EXPECT_EQ(GetMessageName(GQZMsg::kFilePrintData), "");
    EXPECT_EQ(GetMessageName(GPageMsg::kInPlaceEditKey), "");
    EXPECT_EQ(GetMessageName(2020), "");
    EXPECT_EQ(GetMessageName(99), "");
    EXPECT_EQ(GetMessageName(-1), "");
    EXPECT_EQ(GetMessageName(7000), "");
}

TEST_F(GMessageIDTest, IdentifiersOfNames)
{
    struct Case {
        const char* text;
        GMessageID id;
    };
    // Blanks are ignored anywhere in the text, but upper and lower case count. The family must be
    // given and must be the right one. An answer of 0 means either kNullMessage or not found.
    const Case cases[] = {
        { "GPageMsg::kGetNonPageRefs", 6080 },
        { "GDataMsg::kAddNewDataSet", 1024 },
        { " GData Msg:: kAddNew DataSet ", 1024 },
        { "GQZMsg::kFileExportText", 3002 },
        { "GDocMsg::kSetFilePath", 2019 },
        { "GCoreMsg::kNullMessage", 0 },
        { "GCoreMsg", 0 },
        { "GCoreMsg::kNoSuchMessage", 0 },
        { "GDataMsg::kFileQuit", 0 },         // a name of another family
        { "GQZMsg::kFilePrintData", 0 },      // constant only, not in the name table
        { "GDataMsg::kCreateNewDataSet", 0 }, // caption only
        { "kAddNewDataSet", 0 },
        { "GCor", 0 },
        { "", 0 },
        { "gdatamsg::kaddnewdataset", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMessageID(c.text), c.id) << '"' << c.text << '"';
    // The cast picks the const char* form, which must accept null; the next call passes a
    // std::string.
    EXPECT_EQ(GetMessageID(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(GetMessageID(std::string("GViewMsg::kDraw")), 8001);
}

TEST_F(GMessageIDTest, FamilyLookupsDoNotReachUnnamedIdentifiers)
{
    // Some identifiers in these ranges have no name. An empty text must not match their empty
    // entries and return one of them.
    EXPECT_EQ(GetCoreMsgID(""), 0);
    EXPECT_EQ(GetQZMsgID(""), 0);
    EXPECT_EQ(GetCoreMsgID("GCoreMsg::kFileQuit"), 2);
    EXPECT_EQ(GetDataMsgID("GCoreMsg::kFileQuit"), 0);
}

TEST_F(GMessageIDTest, DescriptionsFollowTheCaptionTable)
{
    struct Case {
        GMessageID id;
        int captionString;
    };
    // Several identifiers may share one caption, such as 22 and 23 or 1001 and 1054. The expected
    // text is loaded by its number, so a new wording does not break the test.
    const Case cases[] = {
        { 18, 20528 },
        { 22, 20533 },
        { 23, 20533 },
        { 27, 20538 },
        { 1000, 20528 },
        { 1001, 20540 },
        { 1054, 20540 },
        { 1055, 20553 },
        { 2012, 20524 },
        { 3005, 20522 },
        { 4010, 20584 },
        { 4053, 20438 },
        { 5015, 20517 },
        { 6011, 20598 },
        { 6012, 20598 },
        { 6048, 20699 },
        { 6076, 20734 },
        { 7001, 20526 },
        { 7003, 20527 },
        { 8031, 20704 },
        { 50019, 20705 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMessageDescription(c.id), LoadResourceString(c.captionString)) << c.id;
    // Inside a family a missing caption gives an empty text, not the "MESSAGE!" used outside the
    // families.
    EXPECT_EQ(GetMessageDescription(6038), "");
    EXPECT_EQ(GetMessageDescription(1024), "");
    EXPECT_EQ(GetMessageDescription(3006), "");
    EXPECT_EQ(GetDataMsgDescription(1001), GetMessageDescription(1001));
    EXPECT_EQ(GetCoreMsgDescription(1001), "");
}

TEST(GMessageIDDescription, OutsideEveryFamilyIsMessage)
{
    // Most of these lie directly beside a range, such as 61 after the last core message 60 and
    // 49999 before the first temporary message 50000.
    for (GMessageID id :
        { -1, 61, 99, 999, 1065, 2025, 3021, 4054, 5073, 6081, 7000, 7017, 8032, 49999, 50037 })
        EXPECT_EQ(GetMessageDescription(id), "MESSAGE!") << id;
}

TEST(GMessageIDRegistry, RefusesReversedAndOverlappingRanges)
{
    EXPECT_FALSE(RegisterMessageRange(10, 5));
    ASSERT_TRUE(BuildAllMessageTables());
    // This range fills the gap between 60 and 1000 exactly; ranges may touch as long as they share
    // no identifier.
    EXPECT_TRUE(RegisterMessageRange(61, 999));
    EXPECT_TRUE(IsRegisteredMessage(61));
    EXPECT_TRUE(IsRegisteredMessage(999));
    EXPECT_FALSE(IsRegisteredMessage(1065));
    EXPECT_FALSE(RegisterMessageRange(55, 70));     // first end inside a range
    EXPECT_FALSE(RegisterMessageRange(7000, 7001)); // last end inside a range
    EXPECT_FALSE(RegisterMessageRange(8032, 50000));
    EXPECT_TRUE(RegisterMessageRange(9000, 9000));
    // A range of one identifier is valid, but registering it again overlaps itself.
    EXPECT_FALSE(RegisterMessageRange(9000, 9000));
    EXPECT_TRUE(RegisterMessageRange(8500, 8600));
    // Both ends are free here, so testing the ends alone would miss the overlap with 8500 to 8600.
    EXPECT_FALSE(RegisterMessageRange(8400, 8700)); // encloses a registered range
}

TEST(GMessageIDRegistry, EnclosingARangeIsRefused)
{
    // Succeeds only if the tables were not built before in this process, because the build
    // registers the same range.
    ASSERT_TRUE(RegisterMessageRange(1000, 1064));
    EXPECT_FALSE(RegisterMessageRange(900, 1100));
    // A refused call leaves nothing behind: had 900 to 1100 been stored, this range would overlap
    // it.
    EXPECT_TRUE(RegisterMessageRange(900, 999));
}

// The second build meets ranges that are already registered and must still report success, with
// names, identifiers and captions unchanged.
TEST(GMessageIDTables, ASecondBuildKeepsTheSameContents)
{
    ASSERT_TRUE(BuildAllMessageTables());
    ASSERT_TRUE(BuildAllMessageTables());
    EXPECT_EQ(GetMessageName(1024), "GDataMsg::kAddNewDataSet");
    EXPECT_EQ(GetMessageID("GDataMsg::kAddNewDataSet"), 1024);
    EXPECT_EQ(GetMessageDescription(1001), LoadResourceString(20540));
}

} // namespace
