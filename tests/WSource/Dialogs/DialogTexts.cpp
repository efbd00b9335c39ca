/*
 * Gathers the texts of a window for comparison with written ones. DialogTexts shows the dialog and
 * passes it to CollectTexts, which goes through the child widgets kind by kind and puts each text
 * through ShownText. The result is a set, so a text used twice appears once and the order on
 * screen is lost.
 */
#include "tests/WSource/Dialogs/DialogTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

std::string ShownText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps the character after it: "&Save" gives "Save" and "A && B" gives
        // "A & B". A mark at the very end has nothing to underline and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown.simplified().toStdString();
}

void CollectTexts(const QWidget& window, std::set<std::string>& texts)
{
    texts.insert(ShownText(window.windowTitle()));
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.insert(ShownText(label->text()));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts.insert(ShownText(button->text()));
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts.insert(ShownText(group->title()));
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts.insert(ShownText(tabs->tabText(i)));
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            texts.insert(ShownText(combo->itemText(i)));
    for (const QListWidget* list : window.findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            texts.insert(ShownText(list->item(i)->text()));
}

std::set<std::string> DialogTexts(QDialog& dialog)
{
    std::set<std::string> texts;
    dialog.show();
    CollectTexts(dialog, texts);
    return texts;
}
