#include "GSource/Core/GXMBLTag.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace {

struct TagName {
    int tag;
    std::string_view name;
    GXMBLForm form;
};

constexpr TagName kTagNames[] = {
#define TABULIX_XMBL_TAG(constant, number, name, form) {number, name, GXMBLForm::form},
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    {tag, tagName, GXMBLForm::kBlock},
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName) {tag, tagName, GXMBLForm::kBlock},
#include "GSource/Core/GPageObjectKindTable.inc"
#include "GSource/Core/GXMBLTagTable.inc"
#undef TABULIX_XMBL_TAG
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
};

// Whether the rows give each number from 0 to kTagCount - 1 exactly one name: documents store
// names, the program passes numbers, so a gap or a number used twice would mix them up.
constexpr bool NumbersEachTagOnce()
{
    std::array<int, GXMBLTag::kTagCount> uses{};
    for (const TagName& row : kTagNames) {
        if (row.tag < 0 || row.tag >= GXMBLTag::kTagCount || row.name.empty())
            return false;
        ++uses[static_cast<std::size_t>(row.tag)];
    }
    for (int count : uses) {
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(NumbersEachTagOnce(), "every tag number from 0 up has exactly one name");

// The names by number.
const std::array<std::string, GXMBLTag::kTagCount>& TagNames()
{
    static const std::array<std::string, GXMBLTag::kTagCount> names = [] {
        std::array<std::string, GXMBLTag::kTagCount> byNumber;
        for (const TagName& row : kTagNames)
            byNumber[static_cast<std::size_t>(row.tag)] = std::string(row.name);
        return byNumber;
    }();
    return names;
}

// The forms by number: every leaf a document check meets is asked about.
constexpr std::array<GXMBLForm, GXMBLTag::kTagCount> kTagForms = [] {
    std::array<GXMBLForm, GXMBLTag::kTagCount> byNumber{};
    for (const TagName& row : kTagNames)
        byNumber.at(static_cast<std::size_t>(row.tag)) = row.form;
    return byNumber;
}();

// The numbers by name: every tag a reader reads is looked up here, so it is hashed rather than
// compared with each of the table's names in turn.
const std::unordered_map<std::string_view, int>& TagsByName()
{
    static const std::unordered_map<std::string_view, int> tags = [] {
        std::unordered_map<std::string_view, int> byName;
        for (const TagName& row : kTagNames)
            byName.emplace(row.name, row.tag);
        return byName;
    }();
    return tags;
}

}  // namespace

const std::string& GetXMBLTagName(int tag)
{
    static const std::string none;
    if (tag < 0 || tag >= GXMBLTag::kTagCount)
        return none;
    return TagNames()[static_cast<std::size_t>(tag)];
}

int FindXMBLTag(const std::string& name)
{
    const auto& tags = TagsByName();
    const auto found = tags.find(name);
    return found != tags.end() ? found->second : -2;
}

GXMBLForm GetXMBLTagForm(int tag)
{
    if (tag < 0 || tag >= GXMBLTag::kTagCount)
        return GXMBLForm::kDamage;
    return kTagForms[static_cast<std::size_t>(tag)];
}
