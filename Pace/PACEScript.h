#pragma once

#include "Pace/PACEWord.h"

#include <string>
#include <vector>

namespace PACE {

class PACEValue_omni;

// Holds a script: a text file of expression lines read in full. Scripts are stored but
// never compiled or run: Compile accepts nothing and Run answers an empty value.
class PACEScript {
public:
    PACEScript() = default;
    PACEScript(const std::string& fileName, int tag);
    virtual ~PACEScript() = default;

    // Stores the name and reads the file; see ReadFile.
    bool Load(const std::string& fileName);
    // Appends the file's characters to the text; false when the file cannot be opened or
    // the text is still empty, else the answer of Compile.
    bool ReadFile();
    bool SetText(const std::string& text);
    // Accepts nothing.
    bool Compile() { return false; }
    // Keeps the arguments and sets the result to an empty mixed value.
    PACEValue_omni& Run(PACEValue_omni& result, const std::vector<Word>& arguments);

    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetText() const { return m_text; }
    const std::vector<Word>& GetArguments() const { return m_arguments; }
    int GetTag() const { return m_tag; }

private:
    std::string m_fileName;
    std::string m_text;
    std::vector<Word> m_arguments;
    // Where a run would stand; reset by SetText and Run.
    int m_line = 0;
    int m_position = 0;
    int m_tag = 0;
};

}  // namespace PACE
