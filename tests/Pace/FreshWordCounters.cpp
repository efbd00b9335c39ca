// Every engine test starts with the word counters a new process has: the tests check the word
// IDs the engine gives, and many of them run one after another in one process.
#include <gtest/gtest.h>

#include "Pace/PACEDictionary.h"

namespace {

class FreshWordCounters : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        PACE::Dictionary::RestartWordCounters();
    }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWordCounters);
    return true;
}();

}  // namespace
