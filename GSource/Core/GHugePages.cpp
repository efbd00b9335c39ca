#include "GSource/Core/GHugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "GSource/Core/GPagePrefault.h"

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
    const std::uintptr_t firstPage = start & ~(kPage - 1);
    const std::uintptr_t endPage = (start + bytes + kPage - 1) & ~(kPage - 1);
    PrefaultPages(reinterpret_cast<void*>(firstPage), first - firstPage);
    PrefaultPages(reinterpret_cast<void*>(last), endPage - last);
}
