// A test fixture with the platform fakes installed and an application brain built with its
// managers. The brain is deleted at the end of the test (or earlier with DestroyBrain).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "GSource/Core/GApplicationBrain.h"
#include "tests/support/PlatformFakes.h"

class CoreFixture : public ::testing::Test {
protected:
    // Redo starts on: a low-memory cancel in an earlier test turns it off for the process.
    CoreFixture();
    void SetUp() override;
    void TearDown() override;

    void BuildBrain();
    void DestroyBrain();
    GApplicationBrain* Brain() const { return m_pBrain.get(); }

    PlatformFakes m_Fakes;
    std::unique_ptr<GApplicationBrain> m_pBrain;
};
