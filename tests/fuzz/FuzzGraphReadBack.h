// What the graph fuzz targets share: reading arbitrary elements into a fresh graph and writing
// the graph again, so that a second reading can be compared with the first.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"

// Reads the text's elements into the graph and answers what the graph then writes, without the
// ID element's line, which a new object replaces with its own.
template <class Graph>
std::string ReadAndWriteGraph(Graph& graph, const std::string& text)
{
    std::istringstream in(text);
    GFileIO reader(&in);
    graph.ReadFromXMBL(reader);
    FlushAsyncMessages();

    GFileIO resetDepth;
    std::ostringstream out;
    graph.WriteToXMBL(out);
    std::string written = out.str();
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
    return written;
}

// The written text without its enclosing begin tag's line: a reader starts inside the element.
inline std::string WithoutOpeningLine(const std::string& written)
{
    const std::size_t open = written.find('\n');
    return open != std::string::npos ? written.substr(open + 1) : written;
}
