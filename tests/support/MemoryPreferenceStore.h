// A preference store in memory for tests, with both scopes. Installs itself while it lives.
#pragma once

#include "Platform/PreferenceStore.h"

#include <map>
#include <string>
#include <utility>

class MemoryPreferenceStore final : public Platform::PreferenceStore {
public:
    MemoryPreferenceStore();
    ~MemoryPreferenceStore() override;

    std::optional<std::string> ReadValue(Platform::PreferenceScope scope,
                                         const std::string& keyPath,
                                         const std::string& name) override;
    bool WriteValue(const std::string& keyPath, const std::string& name,
                    const std::string& value) override;

    // Puts a value straight into a scope (the default user's scope is never written otherwise).
    void Set(Platform::PreferenceScope scope, const std::string& keyPath, const std::string& name,
             const std::string& value);
    // Writes fail from now on while false.
    void SetWritable(bool writable) { m_Writable = writable; }

    using Values = std::map<std::pair<std::string, std::string>, std::string>;  // (key path, name)
    const Values& CurrentUser() const { return m_CurrentUser; }
    const Values& DefaultUser() const { return m_DefaultUser; }
    int Writes() const { return m_Writes; }

private:
    Platform::PreferenceStore* m_Previous;
    Values m_CurrentUser;
    Values m_DefaultUser;
    bool m_Writable = true;
    int m_Writes = 0;
};
