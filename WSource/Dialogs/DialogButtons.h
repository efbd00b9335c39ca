// The OK, Cancel and (when asked) Help row of a dialog, wired to its accept and reject.
#pragma once

class CWinSmartDialog;
class QDialogButtonBox;
class QPushButton;

// help may be null for dialogs whose template carries no Help button.
QDialogButtonBox* MakeOkCancelButtons(CWinSmartDialog* dialog, QPushButton* help);
