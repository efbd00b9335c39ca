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
#include <string>

namespace {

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
    MemoryPreferenceStore store;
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
