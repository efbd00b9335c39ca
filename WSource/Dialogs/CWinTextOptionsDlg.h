// Text Options (dialog 1029): the look of one or more text boxes: font, size,
// bold, underline, italic, justification, text and background colour (or a
// transparent background), and whether all text is made visible. Values that
// differ among the edited boxes open blank, unchecked or indeterminate and stay
// unset unless the user changes them. Text the same colour as an opaque
// background is refused, with the text colour list focused.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/PageObjects/GTextStyleOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

#include <array>
#include <memory>

class CColorButton;
class CColorComboBox;
class CWinFontChoice;
class CWinTriStateBox;
class QRadioButton;

class CWinTextOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1029;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kTextOptions;

    explicit CWinTextOptionsDlg(QWidget* parent);
    ~CWinTextOptionsDlg() override;

    void SetOptions(const GTextStyleOptions& options) { m_Options = options; }
    GTextStyleOptions GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;
    void InitControls();

private:
    void ConnectColorHandlers();
    void InitColors();
    void ReadControls(GTextStyleOptions& options) const;

    GTextStyleOptions m_Options;
    std::unique_ptr<CWinFontChoice> m_pFont;
    CWinTriStateBox* m_pBold;
    CWinTriStateBox* m_pUnderline;
    CWinTriStateBox* m_pItalic;
    std::array<QRadioButton*, 3> m_Justifications;
    CColorButton* m_pTextColor;
    CColorComboBox* m_pTextColorList;
    CColorButton* m_pBackground;
    CColorComboBox* m_pBackgroundList;
    CWinTriStateBox* m_pMakeAllVisible;
};
