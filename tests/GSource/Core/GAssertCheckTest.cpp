/*
 * Checks the assertion, trace and resource string helpers by what they return and what they
 * report. A recorder installs itself as observer of both outputs, so a test calls the helpers
 * first and then compares the collected texts in order of arrival. The resource string test needs
 * no recorder, since its results come back directly.
 */
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The observers capture this, so the recorder must stay at its address while they are installed.
// The destructor puts empty observers back, or a later report would reach a dead object.
struct SinkRecorder {
    std::vector<std::string> asserts;
    std::vector<std::string> outputs;
    SinkRecorder()
    {
        SetAssertionSinkObserver([this](const std::string& t) { asserts.push_back(t); });
        SetDebugOutputObserver([this](const std::string& t) { outputs.push_back(t); });
    }
    ~SinkRecorder()
    {
        SetAssertionSinkObserver({});
        SetDebugOutputObserver({});
    }
};

TEST(AssertCheck, ReturnsConditionAndReportsOnlyWithLocation)
{
    SinkRecorder sink;
    EXPECT_TRUE(AssertCheck(true, "GSource/GColumn", 10));
    EXPECT_FALSE(AssertCheck(false, "", 10));
    EXPECT_FALSE(AssertCheck(false, "GSource/GColumn", -1));
    EXPECT_TRUE(sink.asserts.empty());
    EXPECT_FALSE(AssertCheck(false, "GSource/GColumn", 42));
    ASSERT_EQ(sink.asserts.size(), 1u);
    EXPECT_EQ(sink.asserts[0], "GSource/GColumn(42) : Continue Anyway?");
}

TEST(DebugTrace, FormatsLocationAndCutsLongTexts)
{
    SinkRecorder sink;
    WriteDebugTrace("hello", "GSource/GPage", 7);
    WriteDebugTrace(std::string("plain"), nullptr, 7);
    WriteDebugTrace("no line", "GSource/GPage", -1);
    // Of 600 characters 511 remain, yet a text of exactly 512 passes whole.
    WriteDebugOutput(std::string(600, 'x'));
    WriteDebugOutput(std::string(512, 'y'));
    ASSERT_EQ(sink.outputs.size(), 5u);
    EXPECT_EQ(sink.outputs[0], "GSource/GPage(7) : hello\n");
    EXPECT_EQ(sink.outputs[1], "plain");
    EXPECT_EQ(sink.outputs[2], "no line");
    EXPECT_EQ(sink.outputs[3], std::string(511, 'x'));
    EXPECT_EQ(sink.outputs[4], std::string(512, 'y'));
}

TEST(ResourceStrings, KnownAndUnknownIdentifiers)
{
    EXPECT_EQ(LoadResourceString(GStringID::kProductName), "Tabulix");
    EXPECT_EQ(LoadResourceString(-5), "");
    std::string out = "old";
    EXPECT_TRUE(LoadResourceCString(123456, &out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(LoadResourceCString(GStringID::kProductName, nullptr));
}

}  // namespace
