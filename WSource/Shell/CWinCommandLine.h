// The program's command line, read with the classic grammar: an argument beginning with "/" or
// "-" is a switch, the first other argument is the document. A document alone is opened; the
// print switch ("p", lower case only) prints it; every other known switch (print-to, DDE,
// unregister, embedding, automation) asks for something the program does not do, so neither is
// set and the start-up road is taken.
#pragma once

#include <string>
#include <vector>

class CWinCommandLine {
public:
    enum class ShellCommand {
        kFileNew,
        kFileOpen,
        kFilePrint,
        kFilePrintTo,
        kFileDDE,
        kOther
    };

    // The arguments after the program's name.
    explicit CWinCommandLine(const std::vector<std::string>& arguments);

    ShellCommand GetShellCommand() const { return m_ShellCommand; }
    bool IsOpenOnStart() const { return m_ShellCommand == ShellCommand::kFileOpen; }
    bool IsPrintOnStart() const { return m_ShellCommand == ShellCommand::kFilePrint; }
    const std::string& GetFileName() const { return m_FileName; }

private:
    static bool IsSwitch(const std::string& argument);
    void ParseSwitch(const std::string& name);

    ShellCommand m_ShellCommand = ShellCommand::kFileNew;
    std::string m_FileName;
};
