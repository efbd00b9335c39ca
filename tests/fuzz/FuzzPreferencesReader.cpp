// Feeds arbitrary bytes to the reading of the preferences: the bytes, cut at line ends, are the
// stored texts of the 26 preferences in key order. Whatever they hold, reading must end
// cleanly, and what the record then stores must read back to the same record.
#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GPreferences.h"
#include "Platform/PreferenceStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace {

// A store that keeps its values in memory; both scopes read the same values.
class MemoryStore final : public Platform::PreferenceStore {
public:
    std::optional<std::string> ReadValue(Platform::PreferenceScope, const std::string& keyPath,
                                         const std::string& name) override
    {
        const auto found = m_Values.find(keyPath + "/" + name);
        if (found == m_Values.end())
            return std::nullopt;
        return found->second;
    }
    bool WriteValue(const std::string& keyPath, const std::string& name,
                    const std::string& value) override
    {
        m_Values[keyPath + "/" + name] = value;
        return true;
    }

private:
    std::map<std::string, std::string> m_Values;
};

// The texts each preference of the record is stored as, in key order.
std::string StoredTexts(const GApplicationPreferences& record)
{
    std::string texts;
    for (int key = 0; key < GPreferenceKey::kCount; ++key)
        texts += GetPreferenceValueText(record, key) + '\n';
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryStore store;
    Platform::PreferenceStore* previous = Platform::InstallPreferenceStore(&store);
    const std::string path = GetPreferenceKeyPath(GPreferenceSection::kApplication);
    std::size_t from = 0;
    for (int key = 0; key < GPreferenceKey::kCount && from <= bytes.size(); ++key) {
        const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
        // A stored text ends at a NUL, as the program writes it.
        const std::string value = bytes.substr(from, end - from);
        store.WriteValue(path, GetPreferenceKeyName(key), value.substr(0, value.find('\0')));
        from = end + 1;
    }
    const GApplicationPreferences start;
    const GApplicationPreferences once = ReadAllPreferences(start);
    WriteAllPreferences(&once);
    const GApplicationPreferences twice = ReadAllPreferences(start);
    Require(StoredTexts(once) == StoredTexts(twice));
    Platform::InstallPreferenceStore(previous);
    return 0;
}
