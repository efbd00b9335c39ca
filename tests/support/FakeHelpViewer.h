// A help viewer for tests. Installs itself while it lives. Records what it was asked to show;
// a page is shown only when it was declared present, or when every page is.
#pragma once

#include "Platform/HelpViewer.h"

#include <set>
#include <string>
#include <vector>

class FakeHelpViewer final : public Platform::HelpViewer {
public:
    FakeHelpViewer();
    ~FakeHelpViewer() override;

    bool OpenPage(const std::string& path) override;
    // Recorded as the path, "#" and the section.
    bool OpenPageAt(const std::string& path, const std::string& section) override;

    void ShowEveryPage() { m_EveryPageShown = true; }
    void AddPage(const std::string& path) { m_Pages.insert(path); }

    const std::vector<std::string>& PageRequests() const { return m_PageRequests; }

private:
    Platform::HelpViewer* m_Previous;
    bool m_EveryPageShown = false;
    std::set<std::string> m_Pages;
    std::vector<std::string> m_PageRequests;
};
