/*
 * Finds the real user's passwd entry and takes the full name from its comment field; an empty name
 * counts as none.
 */
#include "Platform/SystemAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Platform {

std::optional<std::string> GetUserFullName()
{
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    // The entry's strings lie in buffer, so buffer must outlive every use of found.
    passwd entry{};
    passwd* found = nullptr;
    // An unknown user gives 0 with found left null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_gecos == nullptr)
        return std::nullopt;
    std::string name = FullNameFromAccountComment(found->pw_gecos);
    if (name.empty())
        return std::nullopt;
    return name;
}

std::string FullNameFromAccountComment(const std::string& comment)
{
    // Without a comma find returns npos and the whole text is kept.
    return comment.substr(0, comment.find(','));
}

}  // namespace Platform
