/*
 * Logs each page request, whether or not the page counts as shown.
 */
#include "tests/support/FakeHelpViewer.h"

FakeHelpViewer::FakeHelpViewer() : m_Previous(Platform::InstallHelpViewer(this)) {}

FakeHelpViewer::~FakeHelpViewer() { Platform::InstallHelpViewer(m_Previous); }

bool FakeHelpViewer::OpenPage(const std::string& path)
{
    m_PageRequests.push_back(path);
    return m_EveryPageShown || m_Pages.count(path) != 0;
}

bool FakeHelpViewer::OpenPageAt(const std::string& path, const std::string& section)
{
    // Without a section the request is logged once, as the bare path with no "#".
    if (section.empty())
        return OpenPage(path);
    m_PageRequests.push_back(path + "#" + section);
    // Only the path decides; the section is not checked.
    return m_EveryPageShown || m_Pages.count(path) != 0;
}
