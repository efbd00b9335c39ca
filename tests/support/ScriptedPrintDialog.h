// A print dialog for tests: answers as the test says and counts its runs. Installs itself
// while it lives.
#pragma once

#include "Platform/Printer.h"

class ScriptedPrintDialog final : public Platform::PrintDialog {
public:
    ScriptedPrintDialog() : m_pPrevious(Platform::InstallPrintDialog(this)) {}
    ~ScriptedPrintDialog() override { Platform::InstallPrintDialog(m_pPrevious); }
    ScriptedPrintDialog(const ScriptedPrintDialog&) = delete;
    ScriptedPrintDialog& operator=(const ScriptedPrintDialog&) = delete;

    bool Run(Platform::Printer&) override
    {
        ++m_nRuns;
        return m_bAccept;
    }

    bool m_bAccept = true;
    int m_nRuns = 0;

private:
    Platform::PrintDialog* m_pPrevious;
};
