// Advice to the system that a large buffer about to be filled be backed by huge pages.
#pragma once

#include <cstddef>

// A buffer of many megabytes is fresh memory when it is made (the allocator maps it anew);
// asking for huge pages makes touching it first a few hundred times fewer page faults. The
// whole huge pages inside the buffer are advised, and the small pages at its two ends are
// mapped at once instead of one fault at a time. Nothing is changed in the buffer's contents,
// nor outside the pages it occupies; a small buffer is left alone.
void AdviseHugePages(void* data, std::size_t bytes);
