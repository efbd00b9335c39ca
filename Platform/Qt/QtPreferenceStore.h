// Preferences kept in INI files through QSettings: one file for the current user, one
// system-wide file read as the default user's fallback. Only a regular file is read or written.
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
    std::vector<std::string> RefusedFiles() const override { return m_RefusedFiles; }

    const std::string& CurrentUserFile() const { return m_CurrentUserFile; }
    const std::string& DefaultUserFile() const { return m_DefaultUserFile; }

private:
    // Whether the file may be handed to QSettings: a regular file or none at all. Anything else
    // is noted as refused; QSettings would wait on a pipe for ever, or read a device's bytes.
    bool MayOpen(const std::string& file);

    std::string m_CurrentUserFile;
    std::string m_DefaultUserFile;
    std::vector<std::string> m_RefusedFiles;
};

}  // namespace Platform
