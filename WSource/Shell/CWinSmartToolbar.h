// The main window's toolbar, fixed at its top: image buttons for the frame's most used
// commands, the Examine and Tangent state buttons, the autoscale button that opens a menu when
// held, and the list of the document's pages. Each button triggers the frame's action of its
// identifier and is enabled with it.
#pragma once

#include <QToolBar>

#include <string>
#include <vector>

class CWinMainFrame;
class CWinStateButton;
class QComboBox;

class CWinSmartToolbar : public QToolBar {
public:
    static constexpr int kToolbarID = 1068;
    static constexpr int kPageComboID = 1735;
    static constexpr int kPrevPageID = 2065;
    static constexpr int kNextPageID = 2066;

    // One control of the toolbar in order: its command, its images (normal, pressed, disabled,
    // or the three states of a state button) and its kind.
    enum class Kind {
        kImage,
        kPageCombo,
        kDelayedPopup,
        kExamine,
        kTangent
    };
    struct Control {
        int m_nID;
        Kind m_Kind;
        int m_nImages[3];
    };
    static const std::vector<Control>& Controls();

    explicit CWinSmartToolbar(QWidget* parent = nullptr);

    // Makes the controls, gives each its images and ties it to the frame's action.
    void InitButtons(CWinMainFrame& frame);
    // Refills the page list when a page came, went or was renamed, and selects the current.
    void UpdatePageCombo();
    void RepaintStateButtons();
    void RepaintPageControls();

    QComboBox* GetPageCombo() const { return m_pPageCombo; }
    const std::vector<std::string>& GetPageNames() const { return m_PageNames; }
    QWidget* GetControl(int id) const;

private:
    void OnPageChosen(int index);

    std::vector<std::string> m_PageNames;
    QComboBox* m_pPageCombo = nullptr;
    std::vector<CWinStateButton*> m_StateButtons;
};
