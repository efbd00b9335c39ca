// Moves a sheet to one of its pages and the focus to a control of it.
#pragma once

class CWinSmartPropertySheet;

// The control named by the id takes the focus; an edit gets all its text selected.
void FocusSheetControl(CWinSmartPropertySheet* sheet, int page, int controlID);
