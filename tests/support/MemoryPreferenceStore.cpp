/*
 * Keeps preferences in two maps, one per scope, and answers the platform's preference calls from
 * them while the object lives. Program writes go to the current user's map and are counted; Set
 * fills either map directly and leaves the count alone.
 */
#include "tests/support/MemoryPreferenceStore.h"

MemoryPreferenceStore::MemoryPreferenceStore() : m_Previous(Platform::InstallPreferenceStore(this))
{}

// Puts back the store that was installed before, so nested stores must be destroyed in reverse
// order of creation.
MemoryPreferenceStore::~MemoryPreferenceStore() { Platform::InstallPreferenceStore(m_Previous); }

std::optional<std::string> MemoryPreferenceStore::ReadValue(Platform::PreferenceScope scope,
                                                            const std::string& keyPath,
                                                            const std::string& name)
{
    const Values& values =
        scope == Platform::PreferenceScope::CurrentUser ? m_CurrentUser : m_DefaultUser;
    // The pair must match exactly; there is no fallback from one scope to the other.
    const auto found = values.find({keyPath, name});
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

bool MemoryPreferenceStore::WriteValue(const std::string& keyPath, const std::string& name,
                                       const std::string& value)
{
    if (!m_Writable)
        return false;
    // Refused writes return before this point and are not counted.
    ++m_Writes;
    m_CurrentUser[{keyPath, name}] = value;
    return true;
}

void MemoryPreferenceStore::Set(Platform::PreferenceScope scope, const std::string& keyPath,
                                const std::string& name, const std::string& value)
{
    Values& values =
        scope == Platform::PreferenceScope::CurrentUser ? m_CurrentUser : m_DefaultUser;
    values[{keyPath, name}] = value;
}
