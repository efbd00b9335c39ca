// A nonlinear-regression problem of the NIST Statistical Reference Datasets, read from its
// plain-text file: the two starts, the certified parameters with their standard deviations,
// the certified residual sum of squares, and the data.
#pragma once

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

struct NistDataset {
    std::vector<double> start1, start2, certified, deviations;
    double residualSumOfSquares = 0.0;
    std::vector<double> x, y;

    // Empty lists when the file cannot be read.
    static NistDataset Read(const std::string& path)
    {
        NistDataset set;
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        const int dataFirst = LineNumberAfter(lines, "Data  ");
        const std::regex parameter(R"(^\s*b\d+\s*=\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+))");
        for (size_t i = 0; i < lines.size(); ++i) {
            std::smatch m;
            if (std::regex_search(lines[i], m, parameter)) {
                set.start1.push_back(std::stod(m[1]));
                set.start2.push_back(std::stod(m[2]));
                set.certified.push_back(std::stod(m[3]));
                set.deviations.push_back(std::stod(m[4]));
            } else if (lines[i].find("Residual Sum of Squares:") != std::string::npos) {
                set.residualSumOfSquares = std::stod(lines[i].substr(lines[i].find(':') + 1));
            } else if (dataFirst > 0 && static_cast<int>(i) + 1 >= dataFirst) {
                std::istringstream values(lines[i]);
                double yValue = 0.0;
                double xValue = 0.0;
                if (values >> yValue >> xValue) {
                    set.y.push_back(yValue);
                    set.x.push_back(xValue);
                }
            }
        }
        return set;
    }

private:
    // The first line number of the header entry "<label> (lines N to M)".
    static int LineNumberAfter(const std::vector<std::string>& lines, const std::string& label)
    {
        const std::regex range(R"(\(lines\s+(\d+)\s+to\s+(\d+)\))");
        for (const std::string& line : lines) {
            std::smatch m;
            if (line.find(label) != std::string::npos && std::regex_search(line, m, range))
                return std::stoi(m[1]);
        }
        return 0;
    }
};
