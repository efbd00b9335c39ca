#include "Pace/PACEEngine.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEFunction.h"

#include <algorithm>
#include <ostream>

namespace PACE {

namespace {

Engine* s_currentEngine = nullptr;

} // namespace

Engine* GetEngine()
{
    return s_currentEngine;
}

Dictionary* GetDictionary()
{
    return s_currentEngine ? s_currentEngine->GetDictionary() : nullptr;
}

void ToLowerCase(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

std::string GetVersionText()
{
    return "PACE Version 0.87 - the calculation engine of Tabulix";
}

Engine::Engine()
{
    // The check comes first, so a refused engine takes no word IDs.
    if (s_currentEngine)
        throw Exception(kError_SecondEngine);
    m_dictionary = std::make_unique<Dictionary>();
    m_dictionary->SetEngine(this);
    s_currentEngine = this;
}

Engine::~Engine()
{
    m_dictionary.reset();
    if (s_currentEngine == this)
        s_currentEngine = nullptr;
}

void Engine::PushError(int code)
{
    m_errors.push_back(code);
    if (m_errorStream) {
        if (m_errors.size() > 1)
            *m_errorStream << '\n';
        *m_errorStream << ErrorText(code);
    }
}

int Engine::PopError()
{
    if (m_errors.empty())
        return kError_None;
    const int code = m_errors.front();
    m_errors.pop_front();
    return code;
}

std::string Engine::Normalized(std::string name) const
{
    if (m_lowerCaseInput)
        ToLowerCase(name);
    return name;
}

int Engine::RunCommand(const std::string& name, const std::string& argument)
{
    const std::string command = Normalized(name);
    const std::string text = Normalized(argument);
    const Word* verb = m_dictionary ? m_dictionary->FindVerb(command) : nullptr;
    if (!verb || verb->GetKind() != kWord_Command)
        return kError_UnknownFunction;
    const CommandHandler* handler = std::get_if<CommandHandler>(&verb->GetHandler());
    if (!handler || !*handler)
        return kError_UnknownFunction;
    return (*handler)(text);
}

int Engine::RegisterMathVerb(int signatureCode, std::string name, VerbHandler handler)
{
    if (!m_dictionary)
        return 0;
    Word word(Normalized(std::move(name)), kWord_MathVerb, signatureCode);
    word.SetHandler(handler);
    return m_dictionary->AddVerb(word);
}

bool Engine::DeleteWord(int id)
{
    return m_dictionary && m_dictionary->DeleteVerbByID(id);
}

bool Engine::DeleteWordByName(std::string name)
{
    return m_dictionary && m_dictionary->DeleteVerb(Normalized(std::move(name)));
}

bool Engine::IsWordID(int id) const
{
    return m_dictionary && m_dictionary->FindVerbByID(id);
}

bool Engine::IsWordName(std::string name) const
{
    return m_dictionary && m_dictionary->FindVerb(Normalized(std::move(name)));
}

int Engine::GetWordID(std::string name) const
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerb(Normalized(std::move(name))) : nullptr;
    return verb ? verb->GetID() : 0;
}

FunctionInfo Engine::GetFunctionInfo(int id) const
{
    return m_dictionary ? m_dictionary->GetVerbInfoByID(id) : FunctionInfo{};
}

FunctionInfo Engine::GetFunctionInfoByName(std::string name) const
{
    return m_dictionary ? m_dictionary->GetVerbInfo(Normalized(std::move(name))) : FunctionInfo{};
}

std::vector<FunctionInfo> Engine::GetFunctionInfoList() const
{
    return m_dictionary ? m_dictionary->GetFunctionInfoList() : std::vector<FunctionInfo>{};
}

std::vector<WordInfo> Engine::GetFunctionParameters(int id) const
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(id) : nullptr;
    if (!verb || verb->GetKind() != kWord_Function || !verb->GetFunction())
        return {};
    return verb->GetFunction()->GetParameters();
}

std::vector<WordValue> Engine::GetParameterBindings(int id) const
{
    std::vector<WordValue> bindings;
    for (const WordInfo& parameter : GetFunctionParameters(id))
        bindings.push_back({parameter.wordID, m_dictionary->GetNounValueByID(parameter.wordID)});
    return bindings;
}

std::vector<WordValue> Engine::GetDefaultBindings(int) const
{
    return {};
}

std::vector<int> Engine::GetVerbIDs() const
{
    return m_dictionary ? m_dictionary->GetVerbIDs() : std::vector<int>{};
}

std::vector<std::string> Engine::GetFunctionDefinitions() const
{
    return m_dictionary ? m_dictionary->GetFunctionTexts() : std::vector<std::string>{};
}

int Engine::SetVariable(std::string name, const PACEValueData* value)
{
    if (!value || !m_dictionary)
        return 0;
    name = Normalized(std::move(name));
    if (!m_dictionary->SetNounValue(name, *value))
        return 0;
    const Word* noun = m_dictionary->FindNoun(name);
    return noun ? noun->GetID() : 0;
}

PACEValueData Engine::GetValue(std::string name) const
{
    return m_dictionary ? m_dictionary->GetNounValue(Normalized(std::move(name))) : PACEValueData::Real(0.0);
}

PACEValueData Engine::GetValueByID(int id) const
{
    return m_dictionary ? m_dictionary->GetNounValueByID(id) : PACEValueData::Real(0.0);
}

bool Engine::DeleteNoun(std::string name)
{
    return m_dictionary && m_dictionary->DeleteNoun(Normalized(std::move(name)));
}

bool Engine::DeleteNounByID(int id)
{
    return m_dictionary && m_dictionary->DeleteNounByID(id);
}

bool Engine::IsNounID(int id) const
{
    return m_dictionary && m_dictionary->FindNounByID(id);
}

int Engine::GetNounID(std::string name) const
{
    const Word* noun = m_dictionary ? m_dictionary->FindNoun(Normalized(std::move(name))) : nullptr;
    return noun ? noun->GetID() : 0;
}

std::vector<WordInfo> Engine::GetNounInfoList() const
{
    return m_dictionary ? m_dictionary->GetNounInfoList() : std::vector<WordInfo>{};
}

std::vector<int> Engine::GetNounIDs() const
{
    return m_dictionary ? m_dictionary->GetNounIDs() : std::vector<int>{};
}

std::vector<std::string> Engine::GetNounNames() const
{
    return m_dictionary ? m_dictionary->GetConstantNames() : std::vector<std::string>{};
}

std::vector<std::string> Engine::GetUserNounNames() const
{
    return m_dictionary ? m_dictionary->GetVariableNames() : std::vector<std::string>{};
}

void Engine::DumpDictionary(std::ostream& stream) const
{
    if (m_dictionary)
        m_dictionary->Dump(stream);
}

void Engine::Dump(std::ostream* stream) const
{
    std::ostream* out = stream ? stream : m_outputStream;
    if (!out)
        return;
    *out << "<Engine>" << std::endl;
    DumpDictionary(*out);
    *out << "</Engine>" << std::endl;
}

void Engine::AddPath(const std::string& path, bool)
{
    if (!HasPath(path))
        m_paths.push_back(path);
}

void Engine::RemovePath(const std::string& path)
{
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found != m_paths.end())
        m_paths.erase(found);
}

bool Engine::HasPath(const std::string& path) const
{
    return std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end();
}

} // namespace PACE
