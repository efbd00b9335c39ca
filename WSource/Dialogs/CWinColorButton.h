// A colour swatch button paired with a drop-down list of colour names: together they edit one
// colour. The list never changes the colour by itself; the dialog calls OnColorComboSelChange
// when the user picks an entry, and ChooseColor when the swatch is clicked.
#pragma once

#include <QPushButton>

#include <functional>
#include <optional>

#include "Platform/Canvas.h"

class CWinDrawnComboBox;

class CWinColorButton : public QPushButton {
public:
    // The colour chooser: the chosen colour, or nothing when the user cancelled.
    using ColorChooser = std::function<std::optional<Platform::COLORREF>()>;

    CWinColorButton(int id, QWidget* parent);

    // Pairs the button with the list and fills it: the short list of greys, or the long list
    // of named colours, led by "transparent" when asked.
    void AttachColorCombo(CWinDrawnComboBox* combo, bool grayList, bool transparentEntry);
    CWinDrawnComboBox* GetColorCombo() const { return m_pColorCombo; }
    // For dialogs that keep no set flag: a click runs the chooser, a pick in the list follows
    // it (OnColorComboSelChange). Call after AttachColorCombo, once.
    void ConnectPlainHandlers();

    // Shows the colour; with selectInCombo, selects the list entry that shows it.
    void SetColor(Platform::COLORREF color, bool selectInCombo);
    Platform::COLORREF GetColor() const { return m_Color; }
    // Runs the colour chooser; on OK shows the chosen colour and answers true.
    bool ChooseColor();
    // Follows the list's selection: a named colour is shown, "custom" runs the chooser,
    // "transparent" and no selection change nothing.
    void OnColorComboSelChange();
    // Enables or disables the button and its list; a disabled button shows light gray.
    void Enable(bool enabled);

    // Replaces the colour chooser (tests script it); an empty one brings back the system's.
    static void SetColorChooser(ColorChooser chooser);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Platform::COLORREF m_Color;
    CWinDrawnComboBox* m_pColorCombo = nullptr;
    bool m_bGrayList = false;
    bool m_bTransparentEntry = false;
};
