// Preferences kept in INI files through QSettings: one file for the current user, one
// system-wide file read as the default user's fallback.
#pragma once

#include "Platform/PreferenceStore.h"

namespace Platform {

class QtPreferenceStore final : public PreferenceStore {
public:
    // Either file may be empty: that scope then holds nothing (and, for the current user,
    // cannot be written).
    QtPreferenceStore(std::string currentUserFile, std::string defaultUserFile);

    // The maker's and product's files in the user's configuration folder
    // (~/.config/<maker>/<product>.ini) and in the system's (/etc/xdg/<maker>/<product>.ini).
    static QtPreferenceStore ForProduct(const std::string& maker, const std::string& product);

    std::optional<std::string> ReadValue(PreferenceScope scope, const std::string& keyPath,
                                         const std::string& name) override;
    bool WriteValue(const std::string& keyPath, const std::string& name,
                    const std::string& value) override;

    const std::string& CurrentUserFile() const { return m_CurrentUserFile; }
    const std::string& DefaultUserFile() const { return m_DefaultUserFile; }

private:
    std::string m_CurrentUserFile;
    std::string m_DefaultUserFile;
};

}  // namespace Platform
