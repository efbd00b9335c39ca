// How the FFT graph pairs its columns: every data column is transformed against the column of
// its own data set that carries the graph's base column name (the sample times). The inputs of
// the graph's source are the flat list base 1, data 1, base 2, data 2, ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GDataWorld;

class GFFTColumnPairing {
public:
    // The flat input list for the data columns: each is paired with its data set's column named
    // baseName (name, or name with units); a column without such a base, or that is the base
    // itself, is dropped.
    static std::vector<int32_t> PairColumns(GDataWorld& world, const std::string& baseName,
                                            const std::vector<int32_t>& dataIDs);
    // The data columns of a flat input list: the second of each pair.
    static std::vector<int32_t> DataColumnsOf(const std::vector<int32_t>& inputs);
    // The data columns left when the object deletedID goes: a pair loses both its columns when
    // either of them is the deleted one; other pairs stay.
    static std::vector<int32_t> DataColumnsWithout(const std::vector<int32_t>& inputs,
                                                   int32_t deletedID);
    // The column a new graph shows and its base name: with exactly one ordinary data set holding
    // exactly two numeric columns, the one not named "Time" (the second when neither is), and
    // the other one's name with units as the base; otherwise no column (0) and no name.
    struct Choice {
        int32_t dataColumnID = 0;
        std::string baseName;
    };
    static Choice ChooseDefaultColumn(GDataWorld& world);
    // The refusal text for dropped columns whose data sets lack the base column: the template's
    // placeholder replaced by the base name, a line feed, then each name and a line feed.
    static std::string BuildRefusedMessage(const std::string& baseName,
                                           const std::vector<std::string>& refusedNames);
};
