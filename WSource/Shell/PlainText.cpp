#include "WSource/Shell/PlainText.h"

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace PlainText {

QLabel* Label(QWidget* parent) { return Label(QString(), parent); }

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    Show(label, text);
    return label;
}

void Show(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

QString ToolTip(const QString& text)
{
    // A text Qt would take as plain stays as it is, so ordinary tips keep their look; any other
    // is escaped into rich text that reads as the text itself.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void SetToolTip(QWidget* widget, const QString& text) { widget->setToolTip(ToolTip(text)); }

QString WindowTitle(const QString& text)
{
    // Qt shows a doubled placeholder as one literal "[*]".
    QString title = text;
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void SetWindowTitle(QWidget* window, const QString& text)
{
    window->setWindowTitle(WindowTitle(text));
}

QString MenuText(const QString& text)
{
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace PlainText
