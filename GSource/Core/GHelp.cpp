#include "GSource/Core/GHelp.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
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

// The page's own file name: any folder part of a table entry is dropped.
std::string PageFileName(const std::string& entry)
{
    const std::string page = ReplaceAll(entry, ":", "/");
    const auto slash = page.rfind('/');
    return slash == std::string::npos ? page : page.substr(slash + 1);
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
    const std::string page = PageFileName(GetHelpTopicTable()[number]);
    if (Platform::GetHelpViewer().OpenPageAt(HelpBaseFolder() + "Help/" + page, section))
        return;
    MessageBoxOK(page + LoadResourceString(GStringID::kNotFound));
}
