// Every dialog of the program, made as it opens (its controls filled from a default record),
// for the tests that walk all of them: their Help buttons, their letters. A sheet is listed once
// with the number of its pages; the walker visits each page.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GDialogRunner.h"

struct DialogMaker {
    std::string m_Name;
    std::function<std::unique_ptr<QDialog>()> m_Make;
    int m_nPages = 0;  // a property sheet's pages; 0 for a dialog
};

// Every row of WSource/Shell/CWinDialogTable.inc, made as it opens. Needs a running dialog
// application and a brain with a data world (DialogsFixture).
std::vector<DialogMaker> EveryDialog();

// Whether the window is one of the Qt dialogs that the shell's table gives to that row of the
// core's table.
bool IsShellDialogOf(GDialogKind row, const QWidget* window);
