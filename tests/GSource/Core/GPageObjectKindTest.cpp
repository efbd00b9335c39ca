// The table of page-object kinds: the numbers documents and messages depend on, and the
// look-ups made from it.
#include "GSource/Core/GPageObjectKind.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GXMBLTag.h"

namespace {

// Type codes, tag numbers and element names are stored in documents and in the object tree:
// they must never move.
TEST(GPageObjectKind, EachKindKeepsItsCodeTagAndElementName)
{
    const struct {
        GObjectType type;
        int tag;
        const char* element;
    } kinds[] = {
        {39, 52, "PageGraphCartesian"},
        {40, 54, "PageGraphFFT"},
        {41, 53, "PageGraphHistogram"},
        {42, 64, "PageGroup"},
        {43, 65, "PageHelperLegend"},
        {44, 66, "PageHelperDataIntegral"},
        {45, 69, "PageHelperDataCurveFit"},
        {46, 68, "PageHelperDataStatistics"},
        {47, 67, "PageHelperPointsTangent"},
        {48, 56, "PageOval"},
        {49, 57, "PageRectangle"},
        {50, 61, "PageStatic Text"},
        {51, 62, "PageTable"},
        {52, 60, "PageText"},
    };
    ASSERT_EQ(GetPageObjectKinds().size(), std::size(kinds));
    for (const auto& expected : kinds) {
        const GPageObjectKind* kind = FindPageObjectKindOfType(expected.type);
        ASSERT_NE(kind, nullptr) << expected.type;
        EXPECT_EQ(kind->tag, expected.tag) << expected.type;
        EXPECT_EQ(GetXMBLTagName(kind->tag), expected.element) << expected.type;
        EXPECT_EQ(FindXMBLTag(expected.element), expected.tag) << expected.element;
        EXPECT_EQ(FindPageObjectKindOfTag(expected.tag), kind) << expected.tag;
    }
    EXPECT_EQ(GObjectTypeCode::kPageStaticText, 50);
    EXPECT_EQ(GXMBLTag::kPageStaticText, 61);
}

TEST(GPageObjectKind, EveryRowAgreesWithTheTagTableAndTheTypeNames)
{
    std::set<GObjectType> types;
    std::set<int> tags;
    for (const GPageObjectKind& kind : GetPageObjectKinds()) {
        EXPECT_TRUE(types.insert(kind.type).second) << kind.typeName;
        EXPECT_TRUE(tags.insert(kind.tag).second) << kind.typeName;
        EXPECT_EQ(GetXMBLTagName(kind.tag), kind.tagName);
        EXPECT_EQ(GStdObject::GetTypeName(kind.type), kind.typeName);
        EXPECT_TRUE(IsPageObjectType(kind.type)) << kind.typeName;
        EXPECT_TRUE(IsDocumentType(kind.type)) << kind.typeName;
        EXPECT_TRUE(IsPageObjectElementTag(kind.tag)) << kind.typeName;
        if (kind.creationCommand != 0)
            EXPECT_EQ(GetTypeOfCreationCommand(kind.creationCommand), kind.type) << kind.typeName;
        // The static text edits its options with the text box's command, which the text box owns.
        const GObjectType owner =
            kind.type == GObjectTypeCode::kPageStaticText ? GObjectTypeCode::kPageText : kind.type;
        if (kind.optionsCommand != 0)
            EXPECT_EQ(GetTypeOfOptionsCommand(kind.optionsCommand), owner) << kind.typeName;
    }
}

// The page, the data objects and the managers are no page objects; elements of kinds no longer
// made are object elements without a kind, so readers pass over them.
TEST(GPageObjectKind, WhatIsNoPageObjectKind)
{
    for (GObjectType type : {GObjectTypeCode::kNone, GObjectTypeCode::kDocument,
                             GObjectTypeCode::kPage, GObjectTypeCode::kDataSet,
                             GObjectTypeCode::kDataColumn, GObjectTypeCode::kUndefined, 999}) {
        EXPECT_FALSE(IsPageObjectType(type)) << type;
        EXPECT_EQ(FindPageObjectKindOfType(type), nullptr) << type;
    }
    for (int tag : {GXMBLTag::kPageIntegral, GXMBLTag::kPagePicture, GXMBLTag::kPageStatistics,
                    GXMBLTag::kPageComponent}) {
        EXPECT_TRUE(IsPageObjectElementTag(tag)) << tag;
        EXPECT_EQ(FindPageObjectKindOfTag(tag), nullptr) << tag;
    }
    for (int tag : {int{GXMBLTag::kPage}, int{GXMBLTag::kPageTitle}, int{GXMBLTag::kPageExamine},
                    int{GXMBLTag::kPageDummy}, int{GXMBLTag::kID}, -1, GXMBLTag::kTagCount}) {
        EXPECT_FALSE(IsPageObjectElementTag(tag)) << tag;
        EXPECT_EQ(FindPageObjectKindOfTag(tag), nullptr) << tag;
    }
}

// The answer kept by tag agrees, for every number a reader may pass, with the kinds of the
// table and the kinds no longer made.
TEST(GPageObjectKind, ElementTagsAreThoseOfTheKindsMadeAndRetired)
{
    const std::set<int> retired = {
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options)
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName) tag,
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
    };
    for (int tag = -3; tag <= GXMBLTag::kTagCount + 1; ++tag) {
        const bool holdsPageObject =
            FindPageObjectKindOfTag(tag) != nullptr || retired.contains(tag);
        EXPECT_EQ(IsPageObjectElementTag(tag), holdsPageObject) << tag;
    }
}

TEST(GPageObjectKind, CommandsOfTheKinds)
{
    const std::pair<int32_t, GObjectType> made[] = {
        {GGraphMsg::kNewGraphCartesian, GObjectTypeCode::kPageGraphCartesian},
        {GGraphMsg::kNewGraphHistogram, GObjectTypeCode::kPageGraphHistogram},
        {GGraphMsg::kNewGraphFFT, GObjectTypeCode::kPageGraphFFT},
        {GPageMsg::kCreateNewTable, GObjectTypeCode::kPageTable},
        {GPageMsg::kCreateNewText, GObjectTypeCode::kPageText},
        {GPageMsg::kNewStaticText, GObjectTypeCode::kPageStaticText},
        {GPageMsg::kCreateNewOval, GObjectTypeCode::kPageOval},
        {GPageMsg::kCreateNewRectangle, GObjectTypeCode::kPageRectangle},
        // Result boxes come from their graph's commands, groups from grouping.
        {GGraphMsg::kNewIntegral, 0},
        {GPageMsg::kGroupObjects, 0},
        {GPageMsg::kCreateNewPage, 0},
        {0, 0},
    };
    for (const auto& [command, type] : made) {
        EXPECT_EQ(GetTypeOfCreationCommand(command), type) << command;
        EXPECT_EQ(IsPageObjectCreationCommand(command), type != 0) << command;
    }
    const std::pair<int32_t, GObjectType> edited[] = {
        {GGraphMsg::kOnGraphCartesianOptions, GObjectTypeCode::kPageGraphCartesian},
        {GGraphMsg::kOnGraphFFTOptions, GObjectTypeCode::kPageGraphFFT},
        {GPageMsg::kOvalOptions, GObjectTypeCode::kPageOval},
        {GPageMsg::kTableOptions, GObjectTypeCode::kPageTable},
        // Shared by the static text, owned by the text box.
        {GPageMsg::kTextOptions, GObjectTypeCode::kPageText},
        {GPageMsg::kHelperExamineOptions, GObjectTypeCode::kPageHelperPointsTangent},
        {GPageMsg::kHelperLegendOptions, GObjectTypeCode::kPageHelperLegend},
        // A fit box has two: the curve fit's, its own, and the linear fit's, a further one.
        {GPageMsg::kHelperCurveFitOptions, GObjectTypeCode::kPageHelperDataCurveFit},
        {GPageMsg::kHelperLinearFitOptions, GObjectTypeCode::kPageHelperDataCurveFit},
        {GPageMsg::kHelperStatisticsOptions, GObjectTypeCode::kPageHelperDataStatistics},
        {GPageMsg::kHelperIntegralOptions, GObjectTypeCode::kPageHelperDataIntegral},
        // The axis options belong to the graph's own dialogs, not to a kind.
        {GGraphMsg::kOnGraphXAxisOptions, 0},
        {GPageMsg::kPageOptions, 0},
        {GPageMsg::kCreateNewOval, 0},
        {0, 0},
    };
    for (const auto& [command, type] : edited)
        EXPECT_EQ(GetTypeOfOptionsCommand(command), type) << command;
}

}  // namespace
