#include "WSource/Shell/CWinCommandLine.h"

bool CWinCommandLine::IsSwitch(const std::string& argument)
{
    // Switches begin with "-" or "/"; a "/" that another "/" follows begins an absolute path (a
    // document given as "/home/me/run.qz3"), since no switch name holds a slash.
    if (argument.empty())
        return false;
    if (argument[0] == '-')
        return true;
    return argument[0] == '/' && argument.find('/', 1) == std::string::npos;
}

CWinCommandLine::CWinCommandLine(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (IsSwitch(argument))
            ParseSwitch(argument.substr(1));
        else if (m_FileName.empty())
            m_FileName = argument;
        // Later plain arguments are the print-to switch's printer, driver and port.
    }
    if (m_ShellCommand == ShellCommand::kFileNew && !m_FileName.empty())
        m_ShellCommand = ShellCommand::kFileOpen;
}

void CWinCommandLine::ParseSwitch(const std::string& name)
{
    // Switch names are compared exactly: "/P" is no switch the program knows.
    if (name == "p")
        m_ShellCommand = ShellCommand::kFilePrint;
    else if (name == "pt")
        m_ShellCommand = ShellCommand::kFilePrintTo;
    else if (name == "dde")
        m_ShellCommand = ShellCommand::kFileDDE;
    else if (name == "Unregister" || name == "unregister" || name == "Unregserver" ||
             name == "unregserver" || name == "Embedding" || name == "Automation")
        m_ShellCommand = ShellCommand::kOther;
}
