/*
 * Finds a topic's help page by recording what ShowHelp requests, and readies the application
 * before a test's body.
 */
#include "tests/WSource/Dialogs/DialogTestSupport.h"

#include "GSource/Core/GHelp.h"

std::string HelpRequestOf(GHelpTopic topic)
{
    FakeHelpViewer viewer;
    viewer.ShowEveryPage();
    ShowHelp(topic);
    return viewer.PageRequests().empty() ? std::string() : viewer.PageRequests().back();
}

DialogTest::DialogTest()
{
    EnsureDialogApplication();
    m_Help.ShowEveryPage();
}
