// The kinds of objects a page holds, as GPageObjectKindTable.inc lists them: what code, element
// tag and commands each has. Callers ask here instead of testing ranges of numbers, so a new
// kind is one row of the table.
#pragma once

#include <cstdint>
#include <span>

#include "GSource/Core/GObjectType.h"

struct GPageObjectKind {
    GObjectType type = 0;
    int tag = 0;
    const char* tagName = "";
    const char* typeName = "";
    // 0 when the kind is not made by a command of its own.
    int32_t creationCommand = 0;
    // 0 when the kind has no options.
    int32_t optionsCommand = 0;
};

// Every kind, in the order of the table.
std::span<const GPageObjectKind> GetPageObjectKinds();

// The kind of a type code or of an element tag; null for a code or tag of no page-object kind
// (the page itself, a data object, a kind no longer made).
const GPageObjectKind* FindPageObjectKindOfType(GObjectType type);
const GPageObjectKind* FindPageObjectKindOfTag(int tag);

// Whether objects of the type stand on pages (the page itself does not).
bool IsPageObjectType(GObjectType type);

// Whether the element holds a page object: one of a kind in the table, or of a kind older
// documents may hold that is no longer made (read and passed over whole).
bool IsPageObjectElementTag(int tag);

// Whether the command makes an object of some kind on the page; and which kind (0 for none).
bool IsPageObjectCreationCommand(int32_t message);
GObjectType GetTypeOfCreationCommand(int32_t message);

// The kind whose objects' options the command edits (0 for none): the kind's own options
// command or a further one of its row.
GObjectType GetTypeOfOptionsCommand(int32_t message);
