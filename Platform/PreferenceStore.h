// Where the user's preferences are kept: a tree of keys, each holding named text values, in two
// scopes. The current user's scope is read and written; the default user's scope is a
// system-wide fallback that is only read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class PreferenceScope {
    CurrentUser,
    DefaultUser
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The text stored as `name` under `keyPath` (key names joined by '/') in the scope, whatever
    // its length; nothing when there is no such value or the store cannot be read.
    virtual std::optional<std::string> ReadValue(PreferenceScope scope, const std::string& keyPath,
                                                 const std::string& name) = 0;

    // Stores the text in the current user's scope, creating the keys as needed; false when the
    // store cannot be written.
    virtual bool WriteValue(const std::string& keyPath, const std::string& name,
                            const std::string& value) = 0;

    // The files of preferences passed over so far because they are there but are no regular
    // file (a folder, a pipe, a device): their scope reads as empty and is not written.
    virtual std::vector<std::string> RefusedFiles() const { return {}; }
};

// The installed store; without one, a store that holds nothing and keeps nothing.
PreferenceStore& GetPreferenceStore();
// Installs a store (not owned; null uninstalls) and returns the previous one.
PreferenceStore* InstallPreferenceStore(PreferenceStore* store);

}  // namespace Platform
