// How the option dialogs wire a colour swatch (CColorButton) and its list of colour names
// (CColorComboBox).
#pragma once

#include <functional>

class CColorButton;
class CColorComboBox;

// A pick in the list sets the swatch (a named colour) or runs the chooser ("custom"); then
// picked runs, when given (the dialog marks the colour as set).
void FollowColorList(CColorButton* button, CColorComboBox* list, std::function<void()> picked = {});
// A click on the swatch runs the chooser; chosen runs only when the user chose a colour.
void ChooseColorOnClick(CColorButton* button, std::function<void()> chosen);
// Enables or disables the swatch (light gray while disabled) and its list together.
void EnableColorPair(CColorButton* button, CColorComboBox* list, bool enable);
