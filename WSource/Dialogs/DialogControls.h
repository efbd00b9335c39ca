// Small pieces the dialogs share: controls named by their ids, the OK / Cancel / Help row, and
// the graph-paper line-spacing list of the page dialogs.
#pragma once

#include <QLabel>
#include <QString>

class QBoxLayout;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// Names the control by its id, so tests and the dialog's code find it; answers the control.
template <class Widget>
Widget* Named(Widget* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

// A label for the control (its mnemonic moves the focus there).
QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

// The dialog's bottom row: the help button (when given) at the left, then OK (1, the default
// button, accepting) and, when asked, Cancel (2, rejecting).
QHBoxLayout* MakeButtonRow(QDialog* dialog, QPushButton* help, bool withCancel);

// The three graph-paper line spacings, "small" 0.125, "medium" 0.25 and "large" 0.5 inch.
void FillSpacingList(QComboBox* list);
// Selects the entry of the spacing; none when the spacing is not one of the three.
void SelectSpacing(QComboBox* list, double spacing);
// The selected entry's spacing; -1.0 (no graph-paper lines) without a selection.
double GetSelectedSpacing(const QComboBox* list);
