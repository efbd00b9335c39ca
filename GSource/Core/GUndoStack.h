// The global undo and redo stacks. Each holds steps (user actions), newest first; a step is
// the list of objects that changed, with the message of each change. Undoing a step asks
// each of its objects, last entry first, to make a redo record and then to restore its
// newest undo record, and moves the step to the redo stack; redoing is the mirror image.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>

#include "GSource/Core/GUndoStep.h"

using GUndoStepStack = std::deque<GUndoStep>;

// ---- Module settings ----
// The largest number of steps on the undo stack (initially 12); below 1 nothing is recorded.
int32_t GetUndoLevel();
// Trims the undo stack to n steps (each dropped step's objects hear
// GUndoMsg::kRemoveOldestUndo) and makes n the limit.
void SetUndoLevel(int32_t n);
// Whether redo records are made (initially true).
bool IsGlobalRedoEnabled();
void SetGlobalRedoEnabled(bool enabled);

// ---- Recording ----
// Pushes a new step of one entry (AddUndoStep). With recording off (a limit below 1) the
// recording operations still mark the document dirty: the change is made all the same.
void RecordUndoStep(int32_t message, int32_t type, int32_t id);
// Adds an entry to the newest step (at its end, or first, taking over the step's message), or
// with append false starts a new step.
void AppendToUndoStep(int32_t message, int32_t type, int32_t id, bool append, bool atEnd);
// Pushes the step, trims the stack to the limit, empties the redo stack and marks the
// document dirty.
void AddUndoStep(const GUndoStep& step);

// How many steps have been pushed since the program started: a caller that notes it before a
// change can tell afterwards whether the change recorded a step.
int64_t GetUndoStepsPushed();
// Takes back the newest step, recorded for a change that then did not happen (its dialog was
// cancelled): its objects drop the records it made, the redo stack it emptied comes back as
// it was, and the document is as changed as it was before the step.
void WithdrawNewestUndoStep(const GUndoStepStack& redoBefore);

// ---- Undo and redo ----
void PerformUndo();
void PerformRedo();

// ---- The saved state ----
// The document was just saved: from now on the flag that undo and redo give the document says
// whether it differs from the saved state (clean only back at the point of the save).
void MarkUndoSavePoint();

// ---- The stacks ----
// Drop every step without telling anybody.
void ClearUndoStack();
void ClearRedoStack();
int32_t GetUndoStackSize();
int32_t GetRedoStackSize();
const GUndoStepStack& GetUndoStack();
const GUndoStepStack& GetRedoStack();
// "Undo " or "Redo " and the caption of the newest step's first message; the stack must not
// be empty (an empty stack gives an empty text).
std::string GetUndoMenuText();
std::string GetRedoMenuText();
// The object identifiers of every step, newest first, for the brain's object dump.
void DumpUndoStack(std::ostream& trace);
void DumpRedoStack(std::ostream& trace);
