// The attributes of a page as the page dialogs show them: its title, background colour, graph
// paper with its colour and line spacing, and the information text shown with it. Each dialog
// lays the controls out its own way. The colour and spacing of the graph paper are enabled
// exactly when "Graph Paper" is checked.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "GSource/Document/GPageOptions.h"

class CColorButton;
class CColorComboBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class CWinPageAttributeControls {
    Q_DECLARE_TR_FUNCTIONS(CWinPageAttributeControls)

public:
    struct IDs {
        int title, background, backgroundList, graphPaper, graphPaperColor, graphPaperColorList,
            spacing, displayInfo, info;
    };

    CWinPageAttributeControls(QWidget* owner, const IDs& ids, const QString& displayInfoText);

    // Shows the attributes; a line spacing that is not one of the three offered shows none.
    void Fill(const GPageOptions& options);
    // Reads every attribute back; a spacing not chosen reads as -1.0 (no graph-paper lines).
    void Read(GPageOptions* options) const;
    void UpdateGraphPaperControls();

    QLineEdit* const m_pTitle;
    CColorButton* const m_pBackground;
    CColorComboBox* const m_pBackgroundList;
    QCheckBox* const m_pGraphPaper;
    CColorButton* const m_pGraphPaperColor;
    CColorComboBox* const m_pGraphPaperColorList;
    QComboBox* const m_pSpacing;
    QCheckBox* const m_pDisplayInfo;
    QPlainTextEdit* const m_pInfo;
};
