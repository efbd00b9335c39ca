/*
 * Fills a script's text from a file or from a string and resets its run state. Reading a file adds
 * to the text already held and leaves the line and position alone, while SetText replaces the text
 * and returns both to zero.
 */
#include "Pace/PACEScript.h"

#include "Pace/PACEValue_omni.h"

#include <fstream>

namespace PACE {

PACEScript::PACEScript(const std::string& fileName, int tag) : m_tag(tag) { Load(fileName); }

bool PACEScript::Load(const std::string& fileName)
{
    m_fileName = fileName;
    return ReadFile();
}

bool PACEScript::ReadFile()
{
    std::ifstream file(m_fileName);
    if (!file)
        return false;
    char c = 0;
    while (file.get(c))
        m_text += c;
    return m_text.empty() ? false : Compile();
}

bool PACEScript::SetText(const std::string& text)
{
    m_line = 0;
    m_position = 0;
    m_text = text;
    return Compile();
}

PACEValue_omni& PACEScript::Run(PACEValue_omni& result, const std::vector<Word>& arguments)
{
    m_arguments = arguments;
    m_line = 0;
    m_position = 0;
    result = PACEValue_omni();
    return result;
}

}  // namespace PACE
