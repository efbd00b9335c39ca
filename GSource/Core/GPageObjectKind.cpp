#include "GSource/Core/GPageObjectKind.h"

#include <algorithm>
#include <iterator>

#include "GSource/Core/GMessageID.h"

namespace {

constexpr GPageObjectKind kKinds[] = {
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    {type, tag, tagName, typeName, creation, options},
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName)
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
};

constexpr int kRetiredTags[] = {
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options)
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName) tag,
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
};

// A type code, a tag or a command used by two kinds would make the look-ups below answer for
// the first one only. The static text and the text box share the options command on purpose.
constexpr bool EachKindHasItsOwnCodeAndTag()
{
    for (const GPageObjectKind& a : kKinds) {
        for (const GPageObjectKind& b : kKinds) {
            if (&a == &b)
                continue;
            if (a.type == b.type || a.tag == b.tag)
                return false;
            if (a.creationCommand != 0 && a.creationCommand == b.creationCommand)
                return false;
        }
        if (std::find(std::begin(kRetiredTags), std::end(kRetiredTags), a.tag) !=
            std::end(kRetiredTags))
            return false;
    }
    return true;
}
static_assert(EachKindHasItsOwnCodeAndTag(), "each kind has its own code, tag and command");

template <class Test>
const GPageObjectKind* FindKind(Test test)
{
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds), test);
    return found != std::end(kKinds) ? &*found : nullptr;
}

}  // namespace

std::span<const GPageObjectKind> GetPageObjectKinds() { return kKinds; }

const GPageObjectKind* FindPageObjectKindOfType(GObjectType type)
{
    return FindKind([type](const GPageObjectKind& kind) { return kind.type == type; });
}

const GPageObjectKind* FindPageObjectKindOfTag(int tag)
{
    return FindKind([tag](const GPageObjectKind& kind) { return kind.tag == tag; });
}

bool IsPageObjectType(GObjectType type) { return FindPageObjectKindOfType(type) != nullptr; }

bool IsPageObjectElementTag(int tag)
{
    return FindPageObjectKindOfTag(tag) != nullptr ||
           std::find(std::begin(kRetiredTags), std::end(kRetiredTags), tag) !=
               std::end(kRetiredTags);
}

bool IsPageObjectCreationCommand(int32_t message) { return GetTypeOfCreationCommand(message) != 0; }

GObjectType GetTypeOfCreationCommand(int32_t message)
{
    if (message == 0)
        return 0;
    const GPageObjectKind* kind = FindKind(
        [message](const GPageObjectKind& each) { return each.creationCommand == message; });
    return kind != nullptr ? kind->type : 0;
}

bool IsPageObjectOptionsCommand(int32_t message)
{
    if (message == 0)
        return false;
    return FindKind([message](const GPageObjectKind& each) {
               return each.optionsCommand == message;
           }) != nullptr;
}
