// Help pages by topic number. Every Help button and help command opens one page: the compiled
// help is asked first, then the page is opened as a loose file from the Help folder beside the
// program, and when neither shows it the user is told the page was not found.
#pragma once

#include <string>
#include <vector>

inline constexpr int kHelpTopicCount = 57;

// The page name of each topic (0 to 56), in topic order.
const std::vector<std::string>& GetHelpTopicTable();

// Opens the topic's page. A topic outside 0 to 56 reports an assertion and opens nothing.
void ShowHelp(int topic);
// Opens the topic's page at a section: the element of the page with that id (a dialog that
// has no page of its own is described in a section of its parent dialog's page).
void ShowHelp(int topic, const std::string& section);
