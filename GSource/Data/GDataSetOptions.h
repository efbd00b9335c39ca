// The record behind the Data Set Options dialog: the set's name, comments, creation time and
// source name, and the set it was filled from (whose own name does not count as taken).
#pragma once

#include <string>

class GDataSet;

struct GDataSetOptions {
    std::string m_Name;
    std::string m_Comments;
    std::string m_CreationTime;
    std::string m_SourceName;
    GDataSet* m_pDataSet = nullptr;  // not owned
};
