// The text importer's file chooser.
#pragma once

#include <string>

// The path of the text file the user chose in an open chooser (text, data and CSV files);
// empty when the user cancelled.
std::string ChooseTextFileToImport();
