#include "tests/WSource/Dialogs/DialogTestSupport.h"

#include "GSource/Core/GHelp.h"

std::string HelpRequestOf(int topic)
{
    FakeHelpViewer viewer;
    viewer.SetCompiledHelpShown(true);
    ShowHelp(topic);
    return viewer.CompiledRequests().empty() ? std::string() : viewer.CompiledRequests().back();
}

DialogTest::DialogTest()
{
    EnsureDialogApplication();
    m_Help.SetCompiledHelpShown(true);
}
