// The bottom row of the option dialogs: the help button (when given) at the left, then OK (1,
// the default button, accepting) and, when asked, Cancel (2, rejecting).
#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

QHBoxLayout* MakeDialogButtonRow(QDialog* dialog, QPushButton* help, bool withCancel);
