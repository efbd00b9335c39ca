// The calculator's side of whole link conversations, added to a ScriptedCalculator: the ready
// check, Z80 and 68k directory reads and variable transfers. `machineID` is what the computer
// sends, `model` the calculator's own id in its answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScriptedCalculator;

void ScriptReadyCheck(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model);

// A Z80 directory of these 11-byte variable headers.
void ScriptZ80Directory(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                        const std::vector<std::string>& headers);
// A Z80 list fetched by its 11-byte header, answered with this list data.
void ScriptZ80List(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                   const std::string& header, const std::string& listData);
// One transmitted Z80 variable: its header packet, and after the computer's go-ahead its data.
void ScriptZ80Transmitted(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                          const std::string& header, const std::string& listData);

// A 68k directory of these entries (each the data of one packet).
void Script68kDirectory(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                        const std::vector<std::string>& entries);
// A 68k variable asked for by name and sent in these data packets.
void Script68kVariable(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                       const std::string& name, const std::vector<std::string>& packets);
