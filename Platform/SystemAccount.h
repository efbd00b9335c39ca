// The user's system account, standing in for the owner's name that Windows records at
// installation.
#pragma once

#include <optional>
#include <string>

namespace Platform {

// The full name of the user running the program, from the account database; nothing when the
// account cannot be read or records no name.
std::optional<std::string> GetUserFullName();

// The full name held in an account's comment field: the text before its first comma, which
// separates the further contact fields.
std::string FullNameFromAccountComment(const std::string& comment);

}  // namespace Platform
