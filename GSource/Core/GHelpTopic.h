// The help topics by name, one for each row of GHelpTopicTable.inc. A topic's number is its row's
// place in the table; the count follows from the table.
#pragma once

enum class GHelpTopic : int {
#define TABULIX_HELP_TOPIC(name, page) name,
#include "GSource/Core/GHelpTopicTable.inc"
#undef TABULIX_HELP_TOPIC
};

inline constexpr int kHelpTopicCount = 0
#define TABULIX_HELP_TOPIC(name, page) +1
#include "GSource/Core/GHelpTopicTable.inc"
#undef TABULIX_HELP_TOPIC
    ;
