/*
 * Switches the page before moving the focus, so that the control is on the page being shown. An
 * unknown id still changes the page.
 */
#include "WSource/Dialogs/SheetFocus.h"

#include <QLineEdit>

#include "WSource/Shell/CWinSmartPropertySheet.h"

void FocusSheetControl(CWinSmartPropertySheet* sheet, int page, int controlID)
{
    sheet->SetActivePage(page);
    auto* control = sheet->findChild<QWidget*>(QString::number(controlID));
    if (control == nullptr)
        return;
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}
