#include "WSource/Dialogs/ColorPairHandlers.h"

#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"

void FollowColorList(CColorButton* button, CColorComboBox* list, std::function<void()> picked)
{
    QObject::connect(list, &QComboBox::activated, button, [button, picked] {
        if (picked)
            picked();
        button->OnColorComboSelChange();
    });
}

void ChooseColorOnClick(CColorButton* button, std::function<void()> chosen)
{
    // The swatch runs the chooser on its own click; here the dialog needs to know the outcome,
    // so it takes that click over.
    QObject::disconnect(button, &QPushButton::clicked, button, nullptr);
    QObject::connect(button, &QPushButton::clicked, button, [button, chosen] {
        if (button->ChooseColor() && chosen)
            chosen();
    });
}

void EnableColorPair(CColorButton* button, CColorComboBox* list, bool enable)
{
    button->Enable(enable ? 1 : 0);
    list->setEnabled(enable);
}
