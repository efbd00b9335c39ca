// The name of the data world's private clipboard format (data-set and column fragments).
#pragma once

inline constexpr const char* kDataWorldClipboardFormat = "Quorvane Tavik DataWorld (1.0)";
