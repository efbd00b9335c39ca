#include "GSource/Core/GXMBLTag.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "GSource/Core/GPageObjectKind.h"

namespace {

// The names and numbers that the stream's own description quotes stay where they are.
TEST(GXMBLTag, NamesAndIdsCorrespond)
{
    const std::pair<int, const char*> cases[] = {
        {GXMBLTag::kStop, "Stop"},
        {GXMBLTag::kDocument, "Document"},
        {GXMBLTag::kDataSet, "DataSet"},
        {GXMBLTag::kPage, "Page"},
        {GXMBLTag::kPageGraphCartesian, "PageGraphCartesian"},
        {GXMBLTag::kPageStaticText, "PageStatic Text"},
        {GXMBLTag::kPageHelperDataCurveFit, "PageHelperDataCurveFit"},
        {GXMBLTag::kID, "ID"},
        {GXMBLTag::kBroadcastTo, "BroadcastTo"},
        {GXMBLTag::kFont, "Font"},
        {GXMBLTag::kFunctionModelParameterNames, "FunctionModelParameterNames"},
    };
    const std::pair<int, int> ids[] = {{GXMBLTag::kStop, 0},
                                       {GXMBLTag::kDocument, 4},
                                       {GXMBLTag::kPageGraphCartesian, 52},
                                       {GXMBLTag::kPageStaticText, 61},
                                       {GXMBLTag::kPageHelperDataCurveFit, 69},
                                       {GXMBLTag::kID, 71},
                                       {GXMBLTag::kFont, 109},
                                       {GXMBLTag::kFunctionModelParameterNames, 188}};
    for (const auto& [tag, name] : cases) {
        EXPECT_EQ(GetXMBLTagName(tag), name);
        EXPECT_EQ(FindXMBLTag(name), tag) << name;
    }
    for (const auto& [tag, id] : ids)
        EXPECT_EQ(tag, id);
}

// Every tag number from 0 up has one name, that name leads back to it, and no two tags share a
// name: documents hold names, the program passes numbers.
TEST(GXMBLTag, EachTagHasOneNameThatLeadsBackToIt)
{
    std::set<std::string> names;
    for (int tag = 0; tag < GXMBLTag::kTagCount; ++tag) {
        const std::string& name = GetXMBLTagName(tag);
        EXPECT_FALSE(name.empty()) << tag;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(FindXMBLTag(name), tag) << name;
    }
    EXPECT_EQ(names.size(), 191u);
    EXPECT_EQ(GetXMBLTagName(GXMBLTag::kTagCount), "");
    EXPECT_EQ(GetXMBLTagName(-1), "");
}

// The elements that hold others are the document, the font and the objects' elements (every
// page-object kind among them); every other tag has the form of a value.
TEST(GXMBLTag, BlocksAreTheDocumentTheFontAndTheObjects)
{
    const std::set<int> blocks = {GXMBLTag::kDocument,
                                  GXMBLTag::kFont,
                                  GXMBLTag::kDataSet,
                                  GXMBLTag::kDataColumn,
                                  GXMBLTag::kDataFilterSource,
                                  GXMBLTag::kCalcColumnSource,
                                  GXMBLTag::kFunctionModel,
                                  GXMBLTag::kDataSourceServer,
                                  GXMBLTag::kPage};
    for (int tag = 0; tag < GXMBLTag::kTagCount; ++tag) {
        const bool block = blocks.contains(tag) || IsPageObjectElementTag(tag);
        EXPECT_EQ(GetXMBLTagForm(tag) == GXMBLForm::kBlock, block) << GetXMBLTagName(tag);
    }
    EXPECT_EQ(GetXMBLTagForm(GXMBLTag::kStop), GXMBLForm::kDamage);
    EXPECT_EQ(GetXMBLTagForm(-2), GXMBLForm::kDamage);
    EXPECT_EQ(GetXMBLTagForm(GXMBLTag::kTagCount), GXMBLForm::kDamage);
}

TEST(GXMBLTag, LookupIsExact)
{
    for (const char* name : {"stop", "Stop ", " Stop", "PageStaticText", "", "/Stop"})
        EXPECT_EQ(FindXMBLTag(name), -2) << '"' << name << '"';
    EXPECT_EQ(GetXMBLTagName(-1), "");
    EXPECT_EQ(GetXMBLTagName(GXMBLTag::kTagCount), "");
}

}  // namespace
