#include "tests/support/FakeHelpViewer.h"

FakeHelpViewer::FakeHelpViewer() : m_Previous(Platform::InstallHelpViewer(this)) {}

FakeHelpViewer::~FakeHelpViewer() { Platform::InstallHelpViewer(m_Previous); }

bool FakeHelpViewer::ShowCompiledHelpTopic(const std::string& location)
{
    m_CompiledRequests.push_back(location);
    return m_CompiledHelpShown;
}

bool FakeHelpViewer::OpenPage(const std::string& path)
{
    m_PageRequests.push_back(path);
    return m_Pages.count(path) != 0;
}

bool FakeHelpViewer::OpenPageAt(const std::string& path, const std::string& section)
{
    if (section.empty())
        return OpenPage(path);
    m_PageRequests.push_back(path + "#" + section);
    return m_Pages.count(path) != 0;
}
