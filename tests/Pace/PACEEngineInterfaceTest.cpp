// The engine's definition and query operations over the dictionary, paths and dumps.
#include "ValueLiterals.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACETokenizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace PACE;
using PaceTest::Literal;
using PaceTest::Show;

namespace {

double Half(double x) { return x / 2; }

}  // namespace

TEST(PACEEngineInterface, RegisteredVerbsAreFoundByNameAndID)
{
    Engine engine;
    const int id = engine.RegisterMathVerb(kSignature_RealToReal, "half", Half);
    // The exact number holds only for a fresh engine with nothing registered before it; 100000,
    // used further down, is the built-in sin.
    EXPECT_EQ(id, 100034);
    EXPECT_TRUE(engine.IsWordID(id));
    EXPECT_TRUE(engine.IsWordName("half"));
    EXPECT_EQ(engine.GetWordID("half"), id);
    EXPECT_EQ(engine.GetFunctionInfo(id).name, "half");
    EXPECT_EQ(engine.GetFunctionInfoByName("half").wordID, id);
    EXPECT_EQ(engine.GetVerbIDs().back(), id);
    const Word* verb = engine.GetDictionary()->FindVerbByID(id);
    EXPECT_EQ(verb->GetKind(), kWord_MathVerb);
    EXPECT_EQ(verb->GetRef(), kSignature_RealToReal);

    const int second = engine.RegisterMathVerb(kSignature_RealToReal, "sin", Half);
    EXPECT_GT(second, id) << "registration adds a verb even when the name exists";
    // Two verbs are now called sin. Removing the built-in one by ID leaves the name resolving to
    // the later registration, and only the next deletion frees the name.
    EXPECT_TRUE(engine.DeleteWord(100000));
    EXPECT_EQ(engine.GetWordID("sin"), second);
    EXPECT_TRUE(engine.DeleteWordByName("sin"));
    EXPECT_FALSE(engine.IsWordName("sin"));
    EXPECT_FALSE(engine.DeleteWord(100000));
}

TEST(PACEEngineInterface, Variables)
{
    Engine engine;
    const PACEValueData value = Literal("[1, 2]");
    const int id = engine.SetVariable("v", &value);
    EXPECT_NE(id, 0);
    EXPECT_EQ(engine.GetNounID("v"), id);
    EXPECT_TRUE(engine.IsNounID(id));
    EXPECT_EQ(Show(engine.GetValue("v")), "[1, 2]");
    EXPECT_EQ(Show(engine.GetValueByID(id)), "[1, 2]");
    // A null value is refused with ID 0 and creates no noun, so "w" is absent from the name lists
    // below and reads as NaN.
    EXPECT_EQ(engine.SetVariable("w", nullptr), 0);
    EXPECT_TRUE(std::isnan(engine.GetValue("w").real));
    // Constants and user nouns are listed apart, while the ID list joins them: three constants
    // plus "ans" and "v" make 5. "ans" exists before any line has run.
    EXPECT_EQ(engine.GetNounNames(), (std::vector<std::string>{"pi", "e", "nan"}));
    EXPECT_EQ(engine.GetUserNounNames(), (std::vector<std::string>{"ans", "v"}));
    EXPECT_EQ(engine.GetNounIDs().size(), 5U);
    EXPECT_EQ(engine.GetNounInfoList().back().name, "v");
    EXPECT_TRUE(engine.DeleteNounByID(id));
    EXPECT_FALSE(engine.DeleteNoun("v"));
    EXPECT_TRUE(engine.DeleteNoun("ans"));
}

TEST(PACEEngineInterface, FunctionParametersAndBindings)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    // "b" must exist before the parameters are set: the function then shares that noun's ID and
    // its value 7, while the unknown "a" is created with value 0.
    dictionary.SetNounValue("b", Literal("7"));
    auto function = std::make_shared<Function>();
    function->SetName("f");
    TokenList tokens;
    Tokenize("(a,b)", tokens);
    function->SetParametersFromTokens(tokens);
    function->SetBodyText("a+b");
    Word word("f", kWord_Function);
    word.SetFunction(function);
    const int id = dictionary.AddVerb(word);

    const auto parameters = engine.GetFunctionParameters(id);
    ASSERT_EQ(parameters.size(), 2U);
    EXPECT_EQ(parameters[0].name, "a");
    EXPECT_EQ(parameters[1].wordID, dictionary.FindNoun("b")->GetID());
    const auto bindings = engine.GetParameterBindings(id);
    ASSERT_EQ(bindings.size(), 2U);
    EXPECT_EQ(Show(bindings[0].value), "0");
    EXPECT_EQ(Show(bindings[1].value), "7");
    EXPECT_TRUE(engine.GetDefaultBindings(id).empty());
    EXPECT_TRUE(engine.GetFunctionParameters(100000).empty());
    // The parameters were tokenized from "(a,b)" without a space, so the ", " shows that the text
    // is rebuilt from the parameter list.
    EXPECT_EQ(engine.GetFunctionDefinitions(), (std::vector<std::string>{"f(a, b)=a+b"}));
    const FunctionInfo info = engine.GetFunctionInfoList().back();
    EXPECT_EQ(info.parameterText, "a, b");
    EXPECT_EQ(info.bodyText, "a+b");
}

TEST(PACEEngineInterface, DumpAndPaths)
{
    Engine engine;
    std::ostringstream dump;
    engine.Dump(&dump);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(dump.str().rfind("<Engine>\n<Dictionary>\n", 0), 0U);
    EXPECT_TRUE(dump.str().ends_with("</Dictionary>\n</Engine>\n"));
    engine.Dump(nullptr);  // no stream at all: nothing happens
    std::ostringstream out;
    engine.SetOutputStream(&out);
    EXPECT_TRUE(engine.HasOutputStream());
    // Once the engine has a stream of its own, a null argument falls back to it and must give the
    // same text as the explicit stream.
    engine.Dump(nullptr);
    EXPECT_EQ(out.str(), dump.str());

    engine.AddPath("/a", true);
    // The path is added twice with different flags, yet a single removal must leave no trace of
    // it.
    engine.AddPath("/a", false);
    engine.AddPath("/b", false);
    EXPECT_TRUE(engine.HasPath("/a"));
    engine.RemovePath("/a");
    EXPECT_FALSE(engine.HasPath("/a"));
    EXPECT_TRUE(engine.HasPath("/b"));
    engine.ApplyPaths();
}

TEST(PACEEngineInterface, OptionsAndVersion)
{
    Engine engine;
    EXPECT_FALSE(engine.IsLowerCaseInput());
    EXPECT_FALSE(engine.IsRethrowErrors());
    EXPECT_FALSE(engine.IsOutputWritten());
    engine.SetOutputWritten();
    EXPECT_TRUE(engine.IsOutputWritten());
    engine.ClearOutputWritten();
    EXPECT_FALSE(engine.IsOutputWritten());
    // The free function must return the dictionary of the engine that is alive here, not a
    // separate one.
    EXPECT_EQ(GetDictionary(), engine.GetDictionary());
    EXPECT_EQ(GetVersionText().rfind("PACE Version 0.87", 0), 0U);
    // Only ASCII letters change: M, X and D are lowered, while the bytes of the UTF-8 letter Ü
    // stay as they are, so multi-byte text is not corrupted.
    std::string text = "MiXeD Ünï 09";
    ToLowerCase(text);
    EXPECT_EQ(text, "mixed Ünï 09");
}
