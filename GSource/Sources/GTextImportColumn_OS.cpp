// GTextImportColumn's operating-system half: large pages for the room of long columns.
#include "GSource/Sources/GTextImportColumn.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

}  // namespace

void GTextImportColumn::ReserveRows(std::size_t rows)
{
    m_Values.reserve(rows);
    // Only the whole large pages inside the room are advised, and only where there are some.
    const auto begin = reinterpret_cast<std::uintptr_t>(m_Values.data());
    const std::uintptr_t first = (begin + kLargePage - 1) / kLargePage * kLargePage;
    const std::uintptr_t last = (begin + m_Values.capacity() * sizeof(double)) / kLargePage * kLargePage;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
