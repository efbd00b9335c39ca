// The letters that Alt reaches in menus and dialogs: a letter marked by an ampersand ("&File")
// is unique within its menu or dialog, or Alt and the letter picks the wrong item.
#pragma once

#include <QKeySequence>
#include <QString>

#include <map>
#include <string>
#include <vector>

// The letter the text marks for Alt, in upper case; none (a null character) when it marks
// none. "&&" is a plain ampersand.
inline QChar MnemonicOf(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    return QChar(static_cast<char16_t>(key[0].key())).toUpper();
}

// One line per letter that more than one of the texts marks: the letter and those texts.
inline std::vector<std::string> MnemonicClashes(const std::vector<QString>& texts)
{
    std::map<QChar, std::vector<QString>> byLetter;
    for (const QString& text : texts)
        if (const QChar letter = MnemonicOf(text); !letter.isNull())
            byLetter[letter].push_back(text);
    std::vector<std::string> clashes;
    for (const auto& [letter, holders] : byLetter) {
        if (holders.size() < 2)
            continue;
        std::string line = QString(letter).toStdString() + ":";
        for (const QString& holder : holders)
            line += " \"" + holder.toStdString() + "\"";
        clashes.push_back(line);
    }
    return clashes;
}
