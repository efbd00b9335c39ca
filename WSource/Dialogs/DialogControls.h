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

// A label whose mnemonic moves the focus to the buddy.
inline QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }
