// The colour swatch of the option dialogs. It shows one colour, paired with a CColorComboBox
// of colour names: choosing a named entry sets the swatch, "custom" (or a click on the swatch)
// runs the colour chooser, and setting a colour selects its entry in the list.
#pragma once

#include <QPushButton>

#include <functional>
#include <optional>

#include "Platform/Canvas.h"

class CColorComboBox;

class CColorButton : public QPushButton {
public:
    // The colour chooser: the chosen colour, or nothing when cancelled.
    using Chooser = std::function<std::optional<Platform::COLORREF>()>;

    explicit CColorButton(QWidget* parent);

    // Stores the combo (not owned) and fills it with its list.
    void AttachColorCombo(CColorComboBox* combo);
    void SetColor(Platform::COLORREF color, bool selectInCombo);
    Platform::COLORREF GetColor() const { return m_color; }
    // Runs the chooser; on a choice sets the colour (selecting its entry) and answers true.
    bool ChooseColor();
    // Maps the paired combo's selection to a colour.
    void OnColorComboSelChange();
    void Enable(int state);

    // Replaces the chooser (the system's colour dialog by default); returns the previous one.
    static Chooser SetChooser(Chooser chooser);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Platform::COLORREF m_color;
    CColorComboBox* m_pColorCombo = nullptr;
    bool m_bEnabled = true;
};
