// A CBL or CBL 2 unit's side of the command exchange, added to a ScriptedCalculator: the
// computer's command lists are expected byte for byte, and the unit's answer lists are encoded
// here by code of their own (" +8.88800E+03"), independent of the decoder under test.
#pragma once

#include <string>
#include <vector>

class ScriptedCalculator;

// A number as the unit sends it: blank, sign, d.ddddd, "E", exponent sign and two digits.
std::string CBLAnswerNumber(double value);
// A number as the computer sends it: the integer right-aligned in six characters, ".000000".
std::string CBLCommandNumber(int value);
// List data of the unit's answer: count (low first), two zeros, the numbers.
std::string CBLAnswerListBytes(const std::vector<double>& values);

// The command's variable header, ACK, CTS, ACK, its list, ACK, EOT, ACK.
void ScriptCBLCommand(ScriptedCalculator& unit, const std::vector<int>& command);
// The request for the answer, the unit's variable header, and this list data sent back.
void ScriptCBLAnswerBytes(ScriptedCalculator& unit, const std::string& listData);
void ScriptCBLAnswer(ScriptedCalculator& unit, const std::vector<double>& values);
// A command and its answer.
void ScriptCBLExchange(ScriptedCalculator& unit, const std::vector<int>& command,
                       const std::vector<double>& answer);
