/*
 * Builds the lists that tie command numbers to key sequences and answers whether a key sequence
 * belongs to Undo or Redo. A fixed table comes first; the desktop's bindings are then filtered
 * against it, and a merge joins both by command number. The Undo and Redo checks search that
 * merged list, so they follow a change to either source. Nothing is cached: each call builds its
 * lists afresh.
 */
#include "WSource/Shell/CWinAccelerators.h"

#include <map>

namespace {

// The table, the standard keys and the Undo and Redo checks must agree on these two numbers, or
// the checks would miss keys.
constexpr int32_t kUndoCommand = 1966;
constexpr int32_t kRedoCommand = 1986;

QKeySequence Keys(QKeyCombination combination) { return QKeySequence(combination); }

// Ctrl+Alt+Shift with a digit: the keyboard reports the shifted sign or the digit.
QList<QKeySequence> DebugKeys(Qt::Key digit, Qt::Key shifted)
{
    const auto modifiers = Qt::CTRL | Qt::ALT | Qt::SHIFT;
    return {Keys(modifiers | digit), Keys(modifiers | shifted)};
}

}  // namespace

std::vector<CWinAccelerator> CWinAccelerators::GetTable()
{
    return {
        {1988, {Keys(Qt::CTRL | Qt::Key_A)}},
        {1965, {Keys(Qt::CTRL | Qt::Key_C), Keys(Qt::CTRL | Qt::Key_Insert)}},
        {2038, {Keys(Qt::CTRL | Qt::Key_D)}},
        {2088, {Keys(Qt::CTRL | Qt::Key_E)}},
        {2045, {Keys(Qt::CTRL | Qt::Key_G)}},
        {1985, {Keys(Qt::CTRL | Qt::Key_N)}},
        {1984, {Keys(Qt::CTRL | Qt::Key_O)}},
        // Ctrl+P prints at once; File > Print asks first.
        {1974, {Keys(Qt::CTRL | Qt::Key_P)}},
        {1989, {Keys(Qt::CTRL | Qt::Key_R)}},
        {1982, {Keys(Qt::CTRL | Qt::Key_S)}},
        {2030, {Keys(Qt::CTRL | Qt::Key_U)}},
        {1969, {Keys(Qt::CTRL | Qt::Key_V), Keys(Qt::SHIFT | Qt::Key_Insert)}},
        {1964, {Keys(Qt::CTRL | Qt::Key_X), Keys(Qt::SHIFT | Qt::Key_Delete)}},
        {kRedoCommand, {Keys(Qt::CTRL | Qt::Key_Y)}},
        {kUndoCommand, {Keys(Qt::CTRL | Qt::Key_Z), Keys(Qt::ALT | Qt::Key_Backspace)}},
        {2137, {Keys(Qt::Key_Delete)}},
        {2266, {Keys(Qt::CTRL | Qt::Key_Tab)}},
        // Shift+Tab arrives as Backtab.
        {2268,
         {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}},
        {2061, DebugKeys(Qt::Key_1, Qt::Key_Exclam)},
        {2193, DebugKeys(Qt::Key_2, Qt::Key_At)},
        {2354, DebugKeys(Qt::Key_3, Qt::Key_NumberSign)},
        {2355, DebugKeys(Qt::Key_4, Qt::Key_Dollar)},
    };
}

std::vector<CWinAccelerator> CWinAccelerators::GetStandardKeys()
{
    const std::pair<int32_t, QKeySequence::StandardKey> standard[] = {
        {1981, QKeySequence::SaveAs},       {57665, QKeySequence::Quit},
        {2055, QKeySequence::HelpContents}, {2167, QKeySequence::Preferences},
        {2027, QKeySequence::ZoomIn},       {2029, QKeySequence::ZoomOut},
        {kUndoCommand, QKeySequence::Undo}, {kRedoCommand, QKeySequence::Redo},
    };
    // Starts with the table's keys and grows with each key accepted below, so a key wanted by two
    // standard commands goes to the one listed first. If the desktop offers Ctrl+Z for Undo, it is
    // dropped here because the table already holds it.
    QList<QKeySequence> taken;
    for (const CWinAccelerator& accelerator : GetTable())
        taken += accelerator.m_Keys;
    std::vector<CWinAccelerator> result;
    for (const auto& [id, key] : standard) {
        CWinAccelerator accelerator{id, {}};
        for (const QKeySequence& sequence : QKeySequence::keyBindings(key))
            if (!sequence.isEmpty() && !taken.contains(sequence)) {
                accelerator.m_Keys.push_back(sequence);
                taken.push_back(sequence);
            }
        // A command whose keys were all taken gets no entry, so callers never see an empty key
        // list from here.
        if (!accelerator.m_Keys.isEmpty())
            result.push_back(accelerator);
    }
    return result;
}

std::vector<CWinAccelerator> CWinAccelerators::GetAll()
{
    // Joins the entries of one command: 1966 gets its table keys first, then the desktop's extra
    // ones. The map also leaves the result in ascending command order, not table order.
    std::map<int32_t, QList<QKeySequence>> keys;
    for (const CWinAccelerator& accelerator : GetTable())
        keys[accelerator.m_nCommandID] += accelerator.m_Keys;
    for (const CWinAccelerator& accelerator : GetStandardKeys())
        keys[accelerator.m_nCommandID] += accelerator.m_Keys;
    std::vector<CWinAccelerator> result;
    for (const auto& [id, list] : keys)
        result.push_back({id, list});
    return result;
}

namespace {

bool IsKeyOfCommand(const QKeySequence& pressed, int32_t commandID)
{
    // The whole sequence must match; an empty one matches nothing, as neither list holds one.
    for (const CWinAccelerator& accelerator : CWinAccelerators::GetAll())
        if (accelerator.m_nCommandID == commandID && accelerator.m_Keys.contains(pressed))
            return true;
    return false;
}

}  // namespace

bool CWinAccelerators::IsUndoKey(const QKeySequence& keys)
{
    return IsKeyOfCommand(keys, kUndoCommand);
}

bool CWinAccelerators::IsRedoKey(const QKeySequence& keys)
{
    return IsKeyOfCommand(keys, kRedoCommand);
}
