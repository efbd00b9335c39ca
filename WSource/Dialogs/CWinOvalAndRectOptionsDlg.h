// The options dialog of rectangles and ovals (dialog 1016): edge colour, edge thickness and
// interior colour (or transparent). One dialog serves both shapes; the caption and the help
// topic tell them apart. A colour's set flag turns on only when the user picks a colour.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CColorButton;
class CColorComboBox;
class CThicknessComboBox;

class CWinOvalAndRectOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1016;
    static constexpr GHelpTopic kOvalHelpTopic = GHelpTopic::kOvalOptions;
    static constexpr GHelpTopic kRectangleHelpTopic = GHelpTopic::kRectangleOptions;

    explicit CWinOvalAndRectOptionsDlg(QWidget* parent);

    void SetOptions(const GOvalAndRectOptions& options) { m_Options = options; }
    GOvalAndRectOptions GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;
    void InitControls();

private:
    GOvalAndRectOptions m_Options;
    CColorButton* m_pEdgeColor;
    CColorComboBox* m_pEdgeColorList;
    CThicknessComboBox* m_pThickness;
    CColorButton* m_pInteriorColor;
    CColorComboBox* m_pInteriorColorList;
};
