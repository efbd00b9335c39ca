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

TEST_F(VectorPoolTest, RoomIsStorageWithoutElementsFreshAdvisedOrKept)
{
    constexpr std::size_t kLarge = std::size_t{1} << 20;
    RealVector fresh = VectorPool::TakeRoom(kLarge);
    EXPECT_TRUE(fresh.empty());
    EXPECT_GE(fresh.capacity(), kLarge);
    ASSERT_EQ(AdviceGiven().size(), 1u);
    EXPECT_EQ(AdviceGiven()[0].data, fresh.data());
    const double* storage = fresh.data();
    fresh.assign(kLarge, 2.0);
    VectorPool::Give(std::move(fresh));

    const RealVector kept = VectorPool::TakeRoom(kLarge - 5);
    EXPECT_EQ(kept.data(), storage);
    EXPECT_TRUE(kept.empty()) << "kept storage comes without its old elements";
    EXPECT_EQ(AdviceGiven().size(), 1u);
    const RealVector small = VectorPool::TakeRoom(16);
    EXPECT_TRUE(small.empty());
    EXPECT_GE(small.capacity(), 16u);
}

TEST_F(VectorPoolTest, AppendingInBlocksWritesEveryElementOnceInOrder)
{
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{511}, std::size_t{512},
                                std::size_t{513}, std::size_t{2049}}) {
        RealVector out{-1.0};
        std::size_t written = 0;
        AppendInBlocks(out, n, [&](std::size_t first, std::size_t count, double* block) {
            EXPECT_EQ(first, written) << n;
            for (std::size_t i = 0; i < count; ++i)
                block[i] = 0.5 * static_cast<double>(first + i);
            written += count;
        });
        ASSERT_EQ(out.size(), n + 1) << n;
        EXPECT_EQ(out[0], -1.0) << "what the vector held stays in front";
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(out[i + 1], 0.5 * static_cast<double>(i)) << n;
    }
}

TEST_F(VectorPoolTest, KeptStorageStaysWithinItsLimitInBytesLargerBuffersFirst)
{
    // Storage of 48, 64 and 136 MB, never written, so nothing is mapped. A kept buffer is known
    // by its room: fresh storage has exactly the room asked for.
    constexpr std::size_t kMegabyte = (std::size_t{1} << 20) / sizeof(double);
    const auto give = [](std::size_t n) {
        RealVector vector;
        vector.reserve(n);
        VectorPool::Give(std::move(vector));
    };
    give(48 * kMegabyte);
    give(48 * kMegabyte);
    give(48 * kMegabyte);   // a third 48 MB would pass the limit
    give(64 * kMegabyte);   // takes the place of one of the smaller ones
    give(136 * kMegabyte);  // more than the limit alone

    EXPECT_EQ(VectorPool::TakeRoom(60 * kMegabyte).capacity(), 64 * kMegabyte);
    EXPECT_EQ(VectorPool::TakeRoom(40 * kMegabyte).capacity(), 48 * kMegabyte);
    EXPECT_EQ(VectorPool::TakeRoom(40 * kMegabyte).capacity(), 40 * kMegabyte)
        << "only one of the smaller buffers stayed";
    EXPECT_EQ(VectorPool::TakeRoom(100 * kMegabyte).capacity(), 100 * kMegabyte);
}

TEST_F(VectorPoolTest, ANeedNoKeptStorageFitsLetsTheSmallerBuffersGo)
{
    // Their memory can then serve the fresh storage; storage more than twice the need stays.
    const auto give = [](std::size_t n) {
        RealVector vector;
        vector.reserve(n);
        VectorPool::Give(std::move(vector));
    };
    give(20000);
    give(40000);
    give(300000);
    EXPECT_EQ(VectorPool::TakeKept(100000).capacity(), 0u);
    EXPECT_EQ(VectorPool::TakeRoom(200000).capacity(), 300000u);
    EXPECT_EQ(VectorPool::TakeRoom(19000).capacity(), 19000u) << "fresh: the smaller ones went";
    EXPECT_EQ(VectorPool::TakeRoom(39000).capacity(), 39000u);
}
