// The Options page of the column sheets: the same controls as the Options dialog. The sheet
// sets the options before it runs and reads them in its OK sequence.
#pragma once

#include "GSource/Data/GColumnOptions.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinColumnOptionsControls;

class CWinColumnOptionsPage : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1028;

    CWinColumnOptionsPage();

    void SetOptions(const GColumnOptions& options) { m_Options = options; }
    const GColumnOptions& GetOptions() const { return m_Options; }

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    GColumnOptions m_Options;
    CWinColumnOptionsControls* m_pControls;
};
