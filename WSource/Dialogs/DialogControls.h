// Small helpers the dialogs use to build their controls: every control is named by its id, so
// code and tests find it with findChild.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>

// Gives the control its id as object name and answers it.
template <class Widget>
Widget* NamedControl(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// A label whose mnemonic moves the focus to the buddy, and which is enabled and disabled with
// it: an empty edit looks the same either way, so its label shows whether it can be used.
QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }
