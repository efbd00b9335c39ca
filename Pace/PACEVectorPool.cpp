#include "Pace/PACEVectorPool.h"

#include <algorithm>
#include <vector>

namespace PACE {

namespace {

constexpr std::size_t kMinimumKept = 16384;  // elements (128 KB)
// Enough for the bound arguments and the temporaries of a long expression over columns.
constexpr std::size_t kMaximumBuffers = 16;
// What the kept buffers may hold in all: storage kept is storage the rest of the system does
// not get back.
constexpr std::size_t kMaximumKeptBytes = std::size_t{128} << 20;

// Never destroyed: values that die while the program exits may still hand storage back.
std::vector<RealVector>& Spares()
{
    static auto* spares = new std::vector<RealVector>();
    return *spares;
}

VectorPool::FreshStorageAdvice& Advice()
{
    static VectorPool::FreshStorageAdvice advice = nullptr;
    return advice;
}

std::size_t BytesOf(const RealVector& vector) { return vector.capacity() * sizeof(double); }

// Fresh storage for n elements, advised before the elements are first written; no element
// yet.
RealVector FreshRoom(std::size_t n)
{
    RealVector vector;
    vector.reserve(n);
    if (Advice() != nullptr && n >= kMinimumKept)
        Advice()(vector.data(), n * sizeof(double));
    return vector;
}

// The smallest kept buffer that holds n elements, and not more than twice n, taken out of the
// pool with the elements it had; storage without elements when none does (and then the kept
// buffers smaller than n are let go).
RealVector KeptOrNone(std::size_t n)
{
    std::vector<RealVector>& spares = Spares();
    if (n < kMinimumKept)
        return {};
    auto best = spares.end();
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        // Storage more than twice the need stays for a need of its size: a column keeps the
        // storage it is given.
        const bool fits = it->capacity() >= n && it->capacity() / 2 <= n;
        if (fits && (best == spares.end() || it->capacity() < best->capacity()))
            best = it;
    }
    if (best == spares.end()) {
        // Fresh storage comes next: kept storage too small for the need goes first, so that the
        // fresh storage can be made of memory that is mapped already.
        std::erase_if(spares, [n](const RealVector& spare) { return spare.capacity() < n; });
        return {};
    }
    RealVector vector = std::move(*best);
    spares.erase(best);
    return vector;
}

}  // namespace

void VectorPool::SetFreshStorageAdvice(FreshStorageAdvice advice) { Advice() = advice; }

RealVector VectorPool::Take(std::size_t n)
{
    RealVector vector = KeptOrNone(n);
    if (vector.capacity() < n)
        vector = FreshRoom(n);
    // Kept storage keeps the elements it had up to n; only what lies past them is cleared.
    vector.resize(n);
    return vector;
}

RealVector VectorPool::TakeRoom(std::size_t n)
{
    RealVector vector = KeptOrNone(n);
    if (vector.capacity() < n)
        return FreshRoom(n);
    vector.clear();
    return vector;
}

RealVector VectorPool::TakeKept(std::size_t n)
{
    RealVector vector = KeptOrNone(n);
    vector.clear();
    return vector;
}

void VectorPool::Give(RealVector&& vector)
{
    std::vector<RealVector>& spares = Spares();
    const std::size_t bytes = BytesOf(vector);
    if (vector.capacity() < kMinimumKept || bytes > kMaximumKeptBytes)
        return;
    std::size_t kept = 0;
    for (const RealVector& spare : spares)
        kept += BytesOf(spare);
    while (spares.size() >= kMaximumBuffers || kept + bytes > kMaximumKeptBytes) {
        // The smallest kept buffer makes room for a larger one.
        const auto smallest =
            std::min_element(spares.begin(), spares.end(), [](const auto& a, const auto& b) {
                return a.capacity() < b.capacity();
            });
        if (smallest->capacity() >= vector.capacity())
            return;
        kept -= BytesOf(*smallest);
        spares.erase(smallest);
    }
    spares.push_back(std::move(vector));
}

void VectorPool::Release() { std::vector<RealVector>().swap(Spares()); }

}  // namespace PACE
