// A document holding every kind of object the program makes, for tests that save and open
// real documents.
#pragma once

#include <string>

class DataWorldBuilder;
class GApplicationBrain;

// A data set with two columns, on the current page a graph of each kind (the histogram with
// the second column when asked), a table, a text box with every kind of character, an oval, a
// rectangle and an oval grouped, and a second page.
void BuildSampleDocument(GApplicationBrain* brain, DataWorldBuilder& build, bool histogramData);

// The sample document with more: the cartesian graph plots Height against Time with an examine
// box, an integral, statistics, a legend and a linear fit (with its function model); a
// calculated column; a fixed text; a custom curve fit.
void BuildEveryKindDocument(GApplicationBrain* brain, DataWorldBuilder& build);

// Adds to the every-kind document the calculated column Thrice, 3 * Twice, in "Run 1"; false
// when it could not be made.
bool AddThriceColumn(GApplicationBrain* brain);

// A document or copy of the every-kind document with Thrice, written by the program, with Twice
// (2 * Height) made 2 * Thrice, input and expression: the two columns read each other, which no
// definition gets past its checks. Empty when the text does not hold Twice as written.
std::string WithTwiceReadingThrice(const std::string& text, GApplicationBrain* brain);
