// The pool of large vectors: fresh storage is advised before its first touch, kept storage is
// handed out again without new storage.
#include "Pace/PACEVectorPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

using namespace PACE;

namespace {

struct Advised {
    void* data;
    std::size_t bytes;
};

std::vector<Advised>& AdviceGiven()
{
    static std::vector<Advised> given;
    return given;
}

void RecordAdvice(void* data, std::size_t bytes) { AdviceGiven().push_back({data, bytes}); }

// An empty pool that records the advice it gives; the pool as a test would find it afterwards.
class VectorPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        VectorPool::Release();
        AdviceGiven().clear();
        VectorPool::SetFreshStorageAdvice(&RecordAdvice);
    }
    void TearDown() override
    {
        VectorPool::SetFreshStorageAdvice(nullptr);
        VectorPool::Release();
    }
};

}  // namespace

TEST_F(VectorPoolTest, FreshStorageOfALargeVectorIsAdvisedBeforeItIsHandedOut)
{
    constexpr std::size_t kLarge = std::size_t{1} << 20;
    const RealVector fresh = VectorPool::Take(kLarge);
    ASSERT_EQ(fresh.size(), kLarge);
    ASSERT_EQ(AdviceGiven().size(), 1u);
    EXPECT_EQ(AdviceGiven()[0].data, fresh.data());
    EXPECT_EQ(AdviceGiven()[0].bytes, kLarge * sizeof(double));
}

TEST_F(VectorPoolTest, KeptStorageAndSmallVectorsAreHandedOutWithoutAdvice)
{
    constexpr std::size_t kLarge = std::size_t{1} << 20;
    RealVector first = VectorPool::Take(kLarge);
    const double* storage = first.data();
    VectorPool::Give(std::move(first));
    AdviceGiven().clear();

    const RealVector again = VectorPool::Take(kLarge - 5);
    EXPECT_EQ(again.data(), storage);
    EXPECT_EQ(again.size(), kLarge - 5);
    const RealVector small = VectorPool::Take(16);
    EXPECT_EQ(small.size(), 16u);
    EXPECT_TRUE(AdviceGiven().empty());
}
