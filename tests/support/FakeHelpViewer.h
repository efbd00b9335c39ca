// A help viewer for tests. Installs itself while it lives. Records what it was asked to show;
// compiled help is shown only when allowed, a page only when it was declared present.
#pragma once

#include "Platform/HelpViewer.h"

#include <set>
#include <string>
#include <vector>

class FakeHelpViewer final : public Platform::HelpViewer {
public:
    FakeHelpViewer();
    ~FakeHelpViewer() override;

    bool ShowCompiledHelpTopic(const std::string& location) override;
    bool OpenPage(const std::string& path) override;
    // Recorded as the path, "#" and the section.
    bool OpenPageAt(const std::string& path, const std::string& section) override;

    void SetCompiledHelpShown(bool shown) { m_CompiledHelpShown = shown; }
    void AddPage(const std::string& path) { m_Pages.insert(path); }

    const std::vector<std::string>& CompiledRequests() const { return m_CompiledRequests; }
    const std::vector<std::string>& PageRequests() const { return m_PageRequests; }

private:
    Platform::HelpViewer* m_Previous;
    bool m_CompiledHelpShown = false;
    std::set<std::string> m_Pages;
    std::vector<std::string> m_CompiledRequests;
    std::vector<std::string> m_PageRequests;
};
