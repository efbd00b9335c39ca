#pragma once

#include "Pace/PACEValueData.h"

#include <cstddef>

namespace PACE {

// Storage of large vectors that evaluations (or deleted columns) have finished with, kept for
// the next one: an expression over long columns makes and drops several vectors of the same
// length on every evaluation, and fresh storage of that size costs the operating system's page
// mapping each time, where kept storage is already mapped. A few buffers are kept, within a
// limit in bytes; small vectors are not worth keeping.
class VectorPool {
public:
    // What the program does to fresh storage of a large vector before its first touch (the
    // system can back it with huge pages, a few hundred times fewer page faults); given the
    // storage and its size in bytes. None by default.
    using FreshStorageAdvice = void (*)(void* data, std::size_t bytes);
    static void SetFreshStorageAdvice(FreshStorageAdvice advice);
    // A vector of n elements, in kept storage when some holds n and not more than twice n.
    // The elements are unspecified: the caller writes every one.
    static RealVector Take(std::size_t n);
    // A vector without elements whose storage holds n, kept storage when some fits as for Take:
    // the caller appends the elements, so that fresh storage is written once, not first
    // cleared to zeros.
    static RealVector TakeRoom(std::size_t n);
    // Kept storage that fits n as for Take, without elements; a vector without storage when
    // none fits (nothing fresh is made). Whenever no kept storage fits, the kept buffers
    // smaller than the need are let go, so that the fresh storage made for it can take their
    // memory.
    static RealVector TakeKept(std::size_t n);
    // Keeps the vector's storage for a later Take when it is large and there is room: at most
    // 16 buffers and 128 MB in all, a larger buffer taking the place of smaller ones.
    static void Give(RealVector&& vector);
    // Lets go of every kept buffer.
    static void Release();
};

// Appends n elements to `out` a block at a time: write(first, count, block) puts elements
// first .. first + count - 1 into block[0] .. block[count - 1]. Storage that already has room
// (TakeRoom) is then written once.
template <class Write>
void AppendInBlocks(RealVector& out, std::size_t n, Write write)
{
    constexpr std::size_t kBlock = 512;
    double block[kBlock];
    out.reserve(out.size() + n);
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t count = n - first < kBlock ? n - first : kBlock;
        write(first, count, block);
        out.insert(out.end(), block, block + count);
    }
}

}  // namespace PACE
