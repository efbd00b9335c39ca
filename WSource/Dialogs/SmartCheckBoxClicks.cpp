/*
 * Remembers at press whether the box was indeterminate, because its own click has already changed
 * the state when clicked arrives.
 */
#include "WSource/Dialogs/SmartCheckBoxClicks.h"

#include <memory>

#include "WSource/Shell/CWinSmartCheckBox.h"

void ClearIndeterminateOnClick(CWinSmartCheckBox* box)
{
    // Both handlers share this flag, which lives as long as their connections.
    auto wasIndeterminate = std::make_shared<bool>(false);
    QObject::connect(box, &QAbstractButton::pressed, box,
                     [box, wasIndeterminate] { *wasIndeterminate = box->IsIndeterminate(); });
    QObject::connect(box, &QAbstractButton::clicked, box, [box, wasIndeterminate] {
        if (*wasIndeterminate)
            box->SetTriState(true, false);
        *wasIndeterminate = false;
    });
}
