/*
 * Neutralises the characters to which Qt gives a meaning in labels, window titles and menu items.
 */
#include "WSource/Shell/PlainText.h"

#include <QLabel>
#include <QWidget>

namespace PlainText {

QLabel* Label(QWidget* parent) { return Label(QString(), parent); }

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The format comes before the text, so the text is never judged by the label's automatic
    // detection.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void SetWindowTitle(QWidget* window, const QString& text)
{
    // Qt shows a doubled placeholder as one literal "[*]".
    QString title = text;
    window->setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QString MenuText(const QString& text)
{
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString MenuText(const QString& text, QChar mnemonic)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const qsizetype letter =
        text.left(tab < 0 ? text.size() : tab).indexOf(mnemonic, 0, Qt::CaseInsensitive);
    if (letter < 0)
        return MenuText(text);
    // The parts are escaped separately so that the added ampersand stays single: "A&B" with the
    // letter B becomes "A&&&B".
    return MenuText(text.left(letter)) + QLatin1Char('&') + MenuText(text.mid(letter));
}

}  // namespace PlainText
