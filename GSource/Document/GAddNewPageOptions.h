// The record of the Add Page dialog: what the new page starts with, where it goes, and the
// settings of the new and of the current page.
#pragma once

#include <cstdint>

#include "GSource/Document/GPageOptions.h"

struct GAddNewPageOptions {
    // What the new page starts with.
    enum StartingContents : int32_t {
        kBlank = 0,
        kNewDataSetAndGraph = 1,
        kCopyOfCurrentPage = 2
    };
    int32_t m_nStartingContents = kBlank;
    bool m_bInsertAfter = true;
    GPageOptions m_NewPage;
    GPageOptions m_CurrentPage;
};
