// GTextImportBuffer's operating-system half: anonymous private pages, which the system hands out
// unfilled (zero on first touch) and takes back in part on request.
#include "GSource/Sources/GTextImportBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace {

std::uintptr_t PageSize() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace

char* GTextImportBuffer::AllocatePages(std::size_t length)
{
    void* pages =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    // Large pages where the system offers them: a long file then costs few page faults.
    madvise(pages, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // The whole file is about to be written here: the pages are made in one request rather
    // than fault by fault while the file is read, which measured several times slower when the
    // system first had to gather large pages. Older systems refuse the advice; nothing else
    // changes then.
    madvise(pages, length, MADV_POPULATE_WRITE);
#endif
    return static_cast<char*>(pages);
}

void GTextImportBuffer::FreePages(char* data, std::size_t length) { munmap(data, length); }

void GTextImportBuffer::DiscardPages(char* from, char* to)
{
    const std::uintptr_t page = PageSize();
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(to) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
