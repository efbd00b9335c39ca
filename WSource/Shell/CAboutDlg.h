// About Tabulix (dialog 1000): the product name and version, the build date, notices, and a
// link button to the maker's web address.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CAboutDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1000;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kAboutTabulix;
    static constexpr int kLinkButtonID = 1486;

    explicit CAboutDlg(QWidget* parent);

    void OpenHelpTopic() override;
    // Opens the maker's web address; when no browser opens it, says so in an OK box.
    static void OpenMakerAddress();
    // A button that opens the maker's web address.
    static QWidget* MakeLinkButton(QWidget* parent);
};
