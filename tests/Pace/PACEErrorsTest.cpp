// Numbered engine errors: texts, the queue with its error stream, the exception and the
// single-engine rule.
#include "ThrownErrorCode.h"

#include "Pace/PACEErrors.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEException.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace PACE;
using PaceTest::ThrownErrorCode;

// Checks the path of an error code: its text, its place in the engine's queue, the line written to
// the error stream, and the exception that carries it. The queue belongs to the engine and gives
// codes back in the order they came. Making an Exception is enough to queue its code in the
// current engine, so the tests can build exceptions without throwing them. The last tests hold to
// one engine at a time, with GetEngine following its lifetime.
TEST(PACEErrors, TextsOfEveryCode)
{
    // Codes are plain numbers here, which ties each text to its number. 0 and 17 have an empty
    // text; 18, 19 and numbers outside the list, such as -1 and 1000, share one.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "Error: illegal token"},
        {2, "Error: unmatched parentheses"},
        {3, "Error: unmatched brackets"},
        {4, "Error: unknown function or script name"},
        {5, "Error: unknown variable or constant name"},
        {6, "Error: attempting to redefine a constant"},
        {7, "Error: attempting to redefine a built-in function"},
        {8, "Error: attempting to redefine a builtin value or function"},
        {9, "Error: variable / function name conflict"},
        {10, "Error: bad parser or calculation error"},
        {11, "Error: function argument does not match function"},
        {12, "Error: bad memory adress! For best results, restart PACE."},
        {13, "Error: memory failure. For best results, restart PACE."},
        {14, "Error: unterminated if() statement"},
        {15, "Error: unterminated while() statement"},
        {16, "Error: non-terminating loop condition"},
        {17, ""},
        {18, "Error: (unclassified)"},
        {19, "Error: (unclassified)"},
        {-1, "Error: (unclassified)"},
        {1000, "Error: (unclassified)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorText(c.code), c.text) << "code " << c.code;
}

TEST(PACEErrors, QueueWritesEachTextToTheErrorStreamAsItIsQueued)
{
    Engine engine;
    std::ostringstream errors;
    // The stream has to be set before the first push, because the text is written during the push.
    engine.SetErrorStream(&errors);
    engine.PushError(kError_UnknownVariable);
    EXPECT_EQ(errors.str(), "Error: unknown variable or constant name");
    engine.PushError(kError_Calculation);
    // The line break goes between two texts, not after each, so the first text stood without one.
    EXPECT_EQ(errors.str(),
              "Error: unknown variable or constant name\nError: bad parser or calculation error");

    EXPECT_TRUE(engine.HasErrors());
    EXPECT_EQ(engine.PopError(), kError_UnknownVariable);
    EXPECT_EQ(engine.PopError(), kError_Calculation);
    EXPECT_FALSE(engine.HasErrors());
    EXPECT_EQ(engine.PopError(), kError_None) << "an empty queue answers 0";
}

TEST(PACEErrors, QueueKeepsRepeatsUntilCleared)
{
    Engine engine;
    engine.PushError(kError_BadAddress);
    engine.PushError(kError_BadAddress);
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    // One of two equal codes was taken out; the other still counts.
    EXPECT_TRUE(engine.HasErrors());
    engine.ClearErrors();
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEErrors, ExceptionQueuesItsCodeAndBuildsItsMessage)
{
    Engine engine;
    // Given a code alone, the message stays empty.
    const Exception bare(kError_BadAddress);
    EXPECT_EQ(bare.code, kError_BadAddress);
    EXPECT_EQ(bare.message, "");
    // Null text and null function name leave no line in the message.
    const Exception located(kError_BadAddress, nullptr, "F", nullptr, 7);
    EXPECT_EQ(located.message, "FILE: F\nLINE: 7\n");
    // An empty text differs from a null one: it adds an empty first line. Line number 0 is printed
    // too.
    const Exception full(kError_Calculation, "", "Pace/PACEExpression", "Evaluate", 0);
    EXPECT_EQ(full.message, "\nFILE: Pace/PACEExpression\nFUNCTION: Evaluate\nLINE: 0\n");

    // The two equal codes come from bare and located, in the order they were made.
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    EXPECT_EQ(engine.PopError(), kError_Calculation);
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEErrors, ExceptionWithoutEngineStillBuildsItsMessage)
{
    // Holds only if every engine made by earlier tests is gone; with one alive, this case would
    // not be tested.
    ASSERT_EQ(GetEngine(), nullptr);
    const Exception exception(kError_MemoryFailure, "text");
    EXPECT_EQ(exception.message, "text\n");
}

TEST(PACEErrors, SecondEngineThrowsCode19AndTheFirstStaysCurrent)
{
    Engine first;
    // The constructor itself throws, so second never comes into being and cannot replace first.
    ASSERT_EQ(ThrownErrorCode([] { Engine second; }), kError_SecondEngine)
        << "a second engine was made";
    EXPECT_EQ(GetEngine(), &first);
    // The failed attempt is queued in the engine that exists.
    EXPECT_EQ(first.PopError(), kError_SecondEngine);
}

TEST(PACEErrors, EngineCanBeMadeAgainAfterTheFirstIsGone)
{
    {
        // The inner block ends the first engine's life before another is made.
        Engine first;
        EXPECT_EQ(GetEngine(), &first);
    }
    EXPECT_EQ(GetEngine(), nullptr);
    Engine again;
    EXPECT_EQ(GetEngine(), &again);
}
