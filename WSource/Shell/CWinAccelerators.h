// The main window's keys: the accelerator table of the program, and, for commands the table
// gives no key, the desktop's standard keys (Save As, Quit, Help, Preferences, Zoom, further
// Undo and Redo keys), none of which may take a key of the table.
#pragma once

#include <QKeySequence>
#include <QList>

#include <cstdint>
#include <vector>

struct CWinAccelerator {
    int32_t m_nCommandID = 0;
    QList<QKeySequence> m_Keys;
};

class CWinAccelerators {
public:
    static std::vector<CWinAccelerator> GetTable();
    // The desktop's keys for the commands, less every key the table uses.
    static std::vector<CWinAccelerator> GetStandardKeys();
    // Every key of both, per command.
    static std::vector<CWinAccelerator> GetAll();
    // Whether the keys are one of the program's Undo (Redo) keys, in either list: the editors
    // leave those to the program when they have no typing of their own to undo (redo).
    static bool IsUndoKey(const QKeySequence& keys);
    static bool IsRedoKey(const QKeySequence& keys);
};
