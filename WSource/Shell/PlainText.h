// Showing text that comes from outside the program (a document, a file, a device, the
// preferences, the user's typing) exactly as it is. Qt guesses between plain and rich text in
// labels (and in tool tips and message boxes); a text guessed rich would be taken as markup, and
// an image tag in it would make Qt read the file it names. Every window of the shell that shows
// such a text goes through these functions; only the program's own fixed strings may be
// formatted. (No tool tip shows outside text; message boxes show theirs as plain text.)
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace PlainText {

// A new label that shows its texts as plain text.
QLabel* Label(QWidget* parent);
QLabel* Label(const QString& text, QWidget* parent);

// Gives the window the text as its title, shown literally: a "[*]" in it is no modified-mark.
void SetWindowTitle(QWidget* window, const QString& text);

// The menu item text that shows the text literally: an ampersand in it is no mnemonic.
QString MenuText(const QString& text);
// The same with the mnemonic on the first letter given (in either case) before any tab, so that
// an item whose text is made at run time keeps its letter; none when the text lacks it.
QString MenuText(const QString& text, QChar mnemonic);

}  // namespace PlainText
