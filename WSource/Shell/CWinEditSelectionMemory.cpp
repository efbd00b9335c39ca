/*
 * An event filter on one edit notes its selection, or its caret as a selection of length 0, at
 * each focus-out. ReplaceSelection restores that note, inserts over it and then drops it.
 */
#include "WSource/Shell/CWinEditSelectionMemory.h"

#include <QEvent>
#include <QLineEdit>

void CWinEditSelectionMemory::Watch(QLineEdit* edit)
{
    // Watching the same edit again keeps what was remembered; another edit starts with nothing
    // (-1).
    if (m_pEdit == edit)
        return;
    if (m_pEdit != nullptr)
        m_pEdit->removeEventFilter(this);
    m_pEdit = edit;
    m_nStart = -1;
    m_nLength = 0;
    if (m_pEdit != nullptr)
        m_pEdit->installEventFilter(this);
}

bool CWinEditSelectionMemory::eventFilter(QObject* watched, QEvent* event)
{
    // An edit being deleted is no longer a QLineEdit by the time its last events arrive.
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr && edit == m_pEdit && event->type() == QEvent::FocusOut) {
        m_nStart =
            m_pEdit->hasSelectedText() ? m_pEdit->selectionStart() : m_pEdit->cursorPosition();
        m_nLength = m_pEdit->hasSelectedText() ? m_pEdit->selectedText().size() : 0;
    }
    return QObject::eventFilter(watched, event);
}

void CWinEditSelectionMemory::ReplaceSelection(const QString& text)
{
    if (m_pEdit == nullptr)
        return;
    // A start beyond a text shortened meanwhile is not restored. With "cd" selected in "abcdef",
    // start 2 and length 2 come back and insert replaces "cd".
    if (!m_pEdit->hasFocus() && m_nStart >= 0 && m_nStart <= m_pEdit->text().size())
        m_pEdit->setSelection(m_nStart, m_nLength);
    m_pEdit->insert(text);
    m_nStart = -1;
}
