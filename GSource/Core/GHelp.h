// Help pages by topic. Every Help button and help command opens one page, from the Help folder
// beside the program, in the program's own help window; when the page is not there the user is
// told it was not found.
#pragma once

#include "GSource/Core/GHelpTopic.h"

#include <string>
#include <vector>

// The page name of each topic, in topic order.
const std::vector<std::string>& GetHelpTopicTable();

// Opens the topic's page. A topic outside the table reports an assertion and opens nothing.
void ShowHelp(GHelpTopic topic);
// Opens the topic's page at a section: the element of the page with that id (a dialog that
// has no page of its own is described in a section of its parent dialog's page).
void ShowHelp(GHelpTopic topic, const std::string& section);
