// Backing fresh memory that is about to be written whole with pages in one request.
#pragma once

#include <cstddef>

// Fresh memory gets its pages one fault at a time as it is first written, and on a virtual
// machine each fault is dear. Asking for the pages of a buffer that will be filled whole at
// once costs one call. Only the whole pages inside the buffer are asked for; the contents are
// not changed, and where the system cannot do it nothing happens.
void PrefaultPages(void* data, std::size_t bytes);
