#pragma once
// The texts a dialog shows a user, for comparing the help pages' quoted control texts with the
// dialogs themselves.
#include <QString>

#include <set>
#include <string>

class QDialog;
class QWidget;

// A control text as the user reads it: mnemonic marks gone ("&&" is a plain "&"), blanks
// simplified.
std::string ShownText(const QString& text);

// Every text the window shows now: its title, labels, buttons, group titles, tabs, list and
// combo entries.
void CollectTexts(const QWidget& window, std::set<std::string>& texts);

// The texts of a dialog once shown.
std::set<std::string> DialogTexts(QDialog& dialog);
