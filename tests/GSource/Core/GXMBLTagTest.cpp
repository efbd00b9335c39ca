#include "GSource/Core/GXMBLTag.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(GXMBLTag, NamesAndIdsCorrespond)
{
    const std::pair<int, const char*> cases[] = {
        {GXMBLTag::kStop, "Stop"},
        {GXMBLTag::kDocument, "Document"},
        {GXMBLTag::kDataSet, "DataSet"},
        {GXMBLTag::kPage, "Page"},
        {GXMBLTag::kPageStaticText, "PageStatic Text"},
        {GXMBLTag::kID, "ID"},
        {GXMBLTag::kBroadcastTo, "BroadcastTo"},
        {GXMBLTag::kFont, "Font"},
        {GXMBLTag::kFunctionModelParameterNames, "FunctionModelParameterNames"},
    };
    const std::pair<int, int> ids[] = {{GXMBLTag::kDocument, 4},
                                       {GXMBLTag::kPageStaticText, 61},
                                       {GXMBLTag::kID, 71},
                                       {GXMBLTag::kFont, 109},
                                       {GXMBLTag::kFunctionModelParameterNames, 188}};
    for (const auto& [tag, name] : cases)
        EXPECT_EQ(GetXMBLTagName(tag), name);
    for (const auto& [tag, id] : ids)
        EXPECT_EQ(tag, id);

    std::set<std::string> names;
    for (int tag = 0; tag < GXMBLTag::kTagCount; ++tag) {
        const std::string& name = GetXMBLTagName(tag);
        EXPECT_FALSE(name.empty()) << tag;
        EXPECT_EQ(FindXMBLTag(name), tag) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 190u);
}

TEST(GXMBLTag, LookupIsExact)
{
    for (const char* name : {"stop", "Stop ", " Stop", "PageStaticText", "", "/Stop"})
        EXPECT_EQ(FindXMBLTag(name), -2) << '"' << name << '"';
    EXPECT_EQ(GetXMBLTagName(-1), "");
    EXPECT_EQ(GetXMBLTagName(GXMBLTag::kTagCount), "");
}

}  // namespace
