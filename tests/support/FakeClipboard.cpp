/*
 * Keeps clipboard contents in a map from format to data and stands in for the installed clipboard
 * until destroyed, when the previous one is put back.
 */
#include "tests/support/FakeClipboard.h"

#include <utility>

FakeClipboard::FakeClipboard() : m_Previous(Platform::InstallClipboard(this)) {}

FakeClipboard::~FakeClipboard() { Platform::InstallClipboard(m_Previous); }

bool FakeClipboard::Put(std::vector<Platform::ClipboardItem> items,
                        Platform::ClipboardPut mode, std::string* errorText)
{
    // A refused put returns before anything is touched, so the old contents and the put count
    // stay.
    if (!m_Available || !m_Refusal.empty()) {
        if (errorText != nullptr)
            *errorText = m_Refusal;
        return false;
    }
    ++m_Puts;
    if (mode == Platform::ClipboardPut::ReplaceContents)
        m_Contents.clear();
    // Without ReplaceContents, other formats survive and an equal one is overwritten; if a format
    // occurs twice in the items, the last wins.
    for (auto& item : items)
        m_Contents[item.format] = std::move(item.data);
    return true;
}

bool FakeClipboard::HasFormat(const std::string& format)
{
    return m_Available && m_Contents.count(format) != 0;
}

std::optional<std::string> FakeClipboard::Get(const std::string& format)
{
    if (!HasFormat(format))
        return std::nullopt;
    return m_Contents.at(format);
}

std::optional<Platform::SharedClipboardData> FakeClipboard::GetShared(const std::string& format)
{
    if (!HasFormat(format))
        return std::nullopt;
    return Platform::SharedClipboardData{nullptr, m_Contents.at(format)};
}
