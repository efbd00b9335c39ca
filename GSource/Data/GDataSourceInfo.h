// What ties a data object to the data source that fills it. The source makes the record and
// hands it to each object it fills; documents keep only the source identifier.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct GDataSourceInfo {
    int32_t m_nSourceID = 0;        // 0: the data were typed in by hand
    int32_t m_nSourceType = 0;      // object type code of the source, e.g. 18 calculated column
    std::string m_SourceClassName;  // the source's class-name text
    std::string m_Locator;          // port or device text; empty for sources without a device
    std::time_t m_TimeStamp = 0;    // when the record was made
};
