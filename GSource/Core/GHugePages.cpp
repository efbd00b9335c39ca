#include "GSource/Core/GHugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Maps the pages from begin to end (page boundaries) for writing in one call, as writing to each
// would, without writing: what they hold stays. A system that cannot leaves them to be mapped
// on their first touch.
void MapForWriting(std::uintptr_t begin, std::uintptr_t end)
{
#ifdef MADV_POPULATE_WRITE
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)end;
#endif
}

}  // namespace

void AdviseHugePages(void* data, std::size_t bytes)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * kHugePage)
        return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The buffer's two ends outside its whole huge pages stay small pages, up to 511 at each
    // end, whose faults cost far more than mapping them in one call each.
    static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    MapForWriting(start & ~(kPage - 1), first);
    MapForWriting(last, (start + bytes + kPage - 1) & ~(kPage - 1));
}
