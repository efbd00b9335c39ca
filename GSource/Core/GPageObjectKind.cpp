#include "GSource/Core/GPageObjectKind.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GXMBLTag.h"

namespace {

constexpr GPageObjectKind kKinds[] = {
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    {type, tag, tagName, typeName, creation, options},
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName)
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
};

// The commands that edit the options of some of a kind's objects besides the kind's own.
struct GFurtherOptionsCommand {
    GObjectType type = 0;
    int32_t optionsCommand = 0;
};

constexpr GFurtherOptionsCommand kFurtherOptionsCommands[] = {
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options)
#define TABULIX_FURTHER_OPTIONS_COMMAND(kind, options) {GObjectTypeCode::kPage##kind, options},
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName)
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_FURTHER_OPTIONS_COMMAND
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
// the first one only. The static text and the text box share the options command on purpose:
// the text box's row comes first and owns it.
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

// Two objects of the tree with one code would be made, found and counted as each other.
constexpr bool EachOtherObjectHasItsOwnCode()
{
    const auto& codes = GObjectTypeCode::kCodesOfOtherObjects;
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        for (std::size_t j = i + 1; j < std::size(codes); ++j) {
            if (codes[i] == codes[j])
                return false;
        }
    }
    return true;
}
static_assert(EachOtherObjectHasItsOwnCode(),
              "two objects take one type code (GObjectTypeTable.inc)");

// A kind whose code another object of the tree already has would be made, found and counted as
// that object.
constexpr bool NoKindTakesTheCodeOfAnotherObject()
{
    for (const GPageObjectKind& kind : kKinds) {
        if (std::find(std::begin(GObjectTypeCode::kCodesOfOtherObjects),
                      std::end(GObjectTypeCode::kCodesOfOtherObjects),
                      kind.type) != std::end(GObjectTypeCode::kCodesOfOtherObjects))
            return false;
    }
    return true;
}
static_assert(NoKindTakesTheCodeOfAnotherObject(),
              "a page-object kind takes a type code another object has (GObjectTypeTable.inc)");

// A further options command that another row already names would be answered for that row.
constexpr bool EachFurtherOptionsCommandIsNamedOnce()
{
    for (const GFurtherOptionsCommand& further : kFurtherOptionsCommands) {
        if (further.optionsCommand == 0)
            return false;
        for (const GPageObjectKind& kind : kKinds) {
            if (kind.optionsCommand == further.optionsCommand)
                return false;
        }
        for (const GFurtherOptionsCommand& other : kFurtherOptionsCommands) {
            if (&other != &further && other.optionsCommand == further.optionsCommand)
                return false;
        }
    }
    return true;
}
static_assert(EachFurtherOptionsCommandIsNamedOnce(), "each options command has one kind");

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

namespace {

// Whether each tag holds a page object, by tag: every element a document check or a reader
// meets is asked about.
constexpr std::array<bool, GXMBLTag::kTagCount> kPageObjectElementTags = [] {
    std::array<bool, GXMBLTag::kTagCount> holds{};
    for (const GPageObjectKind& kind : kKinds)
        holds.at(static_cast<std::size_t>(kind.tag)) = true;
    for (int tag : kRetiredTags)
        holds.at(static_cast<std::size_t>(tag)) = true;
    return holds;
}();

}  // namespace

bool IsPageObjectElementTag(int tag)
{
    return tag >= 0 && tag < GXMBLTag::kTagCount &&
           kPageObjectElementTags[static_cast<std::size_t>(tag)];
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

GObjectType GetTypeOfOptionsCommand(int32_t message)
{
    if (message == 0)
        return 0;
    const GPageObjectKind* kind =
        FindKind([message](const GPageObjectKind& each) { return each.optionsCommand == message; });
    if (kind != nullptr)
        return kind->type;
    for (const GFurtherOptionsCommand& further : kFurtherOptionsCommands) {
        if (further.optionsCommand == message)
            return further.type;
    }
    return 0;
}
