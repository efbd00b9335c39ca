// Message identifiers: the ten families with their ranges, the constants every object uses
// (GDataMsg::kAddNewDataSet ...), the name and caption tables and the registry of ranges.
//
// The constants and the tables both come from GSource/Core/GMessageTable.inc. For each family
// "G<Short>Msg" there are, besides the constants in the namespace of that name:
//   bool        Is<Short>Message(GMessageID)            true exactly for the family's range
//   bool        Build<Short>MsgTables()                 fills the family's tables; answers true
//   std::string Get<Short>MsgDescription(GMessageID)    caption, empty when it has none
//   std::string Get<Short>MsgName(GMessageID)           "G<Short>Msg::k...", empty when unnamed
//   GMessageID  Get<Short>MsgID(const std::string&)     identifier of a name, 0 when unknown
// The tables stay empty until the builders run (the brain's constructor runs them, in the order
// of the families in the data file, through BuildAllMessageTables).
#pragma once

#include <cstdint>
#include <string>

using GMessageID = int32_t;

#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last)                                     \
    bool Is##shortName##Message(GMessageID id);                                                    \
    bool Build##shortName##MsgTables();                                                            \
    std::string Get##shortName##MsgDescription(GMessageID id);                                     \
    std::string Get##shortName##MsgName(GMessageID id);                                            \
    GMessageID Get##shortName##MsgID(const std::string& name);
#define TABULIX_MESSAGE(family, constant, id, captionString)                                       \
    namespace family {                                                                             \
    inline constexpr GMessageID constant = id;                                                     \
    }
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, captionString)                               \
    TABULIX_MESSAGE(family, constant, id, captionString)
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE

// Runs the ten builders in the order of the families; answers true.
bool BuildAllMessageTables();

// The name of a message for diagnostics ("GDataMsg::kAddNewDataSet"); empty when the identifier
// lies in no family's range or has no name.
std::string GetMessageName(GMessageID id);

// The identifier of a name. Blanks anywhere in the text are ignored; the family is chosen by
// the first five characters. 0 for a null text, a text without a family prefix, or a name the
// family does not know.
GMessageID GetMessageID(const char* text);
GMessageID GetMessageID(const std::string& text);

// The caption of a message (the undo and redo menu texts use it): empty when it has none,
// "MESSAGE!" when the identifier lies in no family's range.
std::string GetMessageDescription(GMessageID id);

// The registry of message ranges (both ends included). A range is refused when it is reversed
// or shares a number with one already registered.
bool RegisterMessageRange(GMessageID first, GMessageID last);
bool IsRegisteredMessage(GMessageID id);
