#include "GSource/Core/GPagePrefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void PrefaultPages(void* data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kPage - 1);
    // Older kernels answer EINVAL: the pages then come with the first writes, as without it.
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}
