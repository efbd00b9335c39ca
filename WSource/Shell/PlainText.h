// Showing text that comes from outside the program (a document, a file, a device, the
// preferences, the user's typing) exactly as it is. Qt guesses between plain and rich text in
// labels, tool tips and message boxes; a guessed-rich text would be taken as markup, and an
// image tag in it would make Qt read files from disk. Every window of the shell that shows such
// a text goes through these functions. Only the program's own fixed strings may be formatted.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace PlainText {

// A new label that shows its text as plain text.
QLabel* Label(QWidget* parent);
QLabel* Label(const QString& text, QWidget* parent);

// Puts the text into the label, which from then on shows its texts as plain text.
void Show(QLabel* label, const QString& text);

// The tool tip (always rich-text guessed by Qt) that shows the text literally.
QString ToolTip(const QString& text);
void SetToolTip(QWidget* widget, const QString& text);

// The window title that shows the text literally: a "[*]" in it is no modified-mark.
QString WindowTitle(const QString& text);
void SetWindowTitle(QWidget* window, const QString& text);

// The menu item text that shows the text literally: an ampersand in it is no mnemonic.
QString MenuText(const QString& text);

}  // namespace PlainText
