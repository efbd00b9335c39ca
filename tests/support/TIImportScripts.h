// The calculator's side of the calculator import's search, added to a ScriptedCalculator: the
// probe that finds the model, then the check of the source made for it.
#pragma once

#include <cstdint>

class ScriptedCalculator;

// A calculator that answers the search's first probe (a ready check from machine id 0), then
// the ready check of its source (machine id `machineID`).
void ScriptTISearch(ScriptedCalculator& calculator, uint8_t model, uint8_t machineID);

// A TI-82, which answers only a screen request: the two ready-check probes go unanswered, the
// any-model probe and then its source's check get the screen.
void ScriptTI82Search(ScriptedCalculator& calculator);
