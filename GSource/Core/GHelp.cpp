#include "GSource/Core/GHelp.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/ApplicationFolder.h"
#include "Platform/HelpViewer.h"
#include "Resources/StringIDs.h"

namespace {

// The folder the help lies in, ending with its separator: the application folder, or the
// current folder when none was recorded.
std::string HelpBaseFolder()
{
    std::string folder = Platform::GetApplicationFolder().GetRecordedFolder();
    if (folder.empty())
        return "./";
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

}  // namespace

const std::vector<std::string>& GetHelpTopicTable()
{
    static const std::vector<std::string> table = {
#define TABULIX_HELP_TOPIC(name, page) page,
#include "GSource/Core/GHelpTopicTable.inc"
#undef TABULIX_HELP_TOPIC
    };
    return table;
}

void ShowHelp(GHelpTopic topic) { ShowHelp(topic, std::string()); }

void ShowHelp(GHelpTopic topic, const std::string& section)
{
    const int number = static_cast<int>(topic);
    if (!AssertCheck(number >= 0 && number < kHelpTopicCount, "GSource/GHelp", __LINE__))
        return;
    // Each row names a page of the help folder itself (the help tests keep it so).
    const std::string& page = GetHelpTopicTable()[number];
    if (Platform::GetHelpViewer().OpenPageAt(HelpBaseFolder() + "Help/" + page, section))
        return;
    MessageBoxOK(page + LoadResourceString(GStringID::kNotFound));
}
