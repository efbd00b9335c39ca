// A document holding every kind of object the program makes, for tests that save and open
// real documents.
#pragma once

class DataWorldBuilder;
class GApplicationBrain;

// A data set with two columns, on the current page a graph of each kind (the Cartesian one
// with a linear fit), a table, a text box with every kind of character, an oval, a rectangle
// and a group of two, and a second page.
void BuildSampleDocument(GApplicationBrain* brain, DataWorldBuilder& build);
