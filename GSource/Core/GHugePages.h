// Advice to the system that a large buffer about to be filled be backed by huge pages.
#pragma once

#include <cstddef>

// A buffer of many megabytes is fresh memory when it is made (the allocator maps it anew);
// asking for huge pages makes touching it first a few hundred times fewer page faults. Only the
// whole huge pages inside the buffer are advised; nothing is changed in its contents, and a
// small buffer is left alone.
void AdviseHugePages(void* data, std::size_t bytes);
