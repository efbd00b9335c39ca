// An in-memory clipboard for tests. Installs itself while it lives. It can be made unreachable
// or made to refuse puts, and it counts puts so tests can tell that several formats went on in
// one.
#pragma once

#include "Platform/Clipboard.h"

#include <map>
#include <string>

class FakeClipboard final : public Platform::Clipboard {
public:
    FakeClipboard();
    ~FakeClipboard() override;

    bool IsAvailable() override { return m_Available; }
    bool Put(std::vector<Platform::ClipboardItem> items, Platform::ClipboardPut mode,
             std::string* errorText = nullptr) override;
    bool HasFormat(const std::string& format) override;
    std::optional<std::string> Get(const std::string& format) override;
    // The contents themselves, valid until the next put or SetContents.
    std::optional<Platform::SharedClipboardData> GetShared(const std::string& format) override;

    void SetAvailable(bool available) { m_Available = available; }
    // Puts fail with this reason from now on (an empty reason lets them succeed again).
    void RefusePuts(std::string reason) { m_Refusal = std::move(reason); }

    const std::map<std::string, std::string>& Contents() const { return m_Contents; }
    void SetContents(std::map<std::string, std::string> contents)
    {
        m_Contents = std::move(contents);
    }
    int Puts() const { return m_Puts; }

private:
    Platform::Clipboard* m_Previous;
    bool m_Available = true;
    std::string m_Refusal;
    std::map<std::string, std::string> m_Contents;
    int m_Puts = 0;
};
