#include "GSource/Sources/GTICBLChannelNames.h"

#include "GSource/Core/GResourceStrings.h"

namespace {

struct Channel {
    int m_nCode;
    int m_nString;
    bool m_bCBL2Only;
};

constexpr int kDistanceString = 20260;
constexpr int kDist1String = 20261;
constexpr int kDistanceChannel = 11;

// Events is named but never looked up: its reverse lookup gives 0.
constexpr Channel kChannels[] = {
    {-1, 20254, false}, {-2, 20255, true},  {1, 20256, false},  {2, 20257, false},
    {3, 20258, false},  {4, 20259, false},  {12, 20264, false}, {111, 20262, true},
    {112, 20265, true}, {211, 20263, true}, {212, 20266, true},
};

}  // namespace

std::string CBLChannelName(int channel, bool dist1Name, bool cbl2)
{
    if (channel == kDistanceChannel)
        return LoadResourceString(dist1Name ? kDist1String : kDistanceString);
    for (const Channel& row : kChannels) {
        if (row.m_nCode == channel && (cbl2 || !row.m_bCBL2Only))
            return LoadResourceString(row.m_nString);
    }
    return {};
}

int CBLChannelNumber(const std::string& name, bool cbl2)
{
    if (name.empty())
        return 0;
    if (name == LoadResourceString(kDistanceString) || name == LoadResourceString(kDist1String))
        return kDistanceChannel;
    for (const Channel& row : kChannels) {
        if (row.m_nCode != -2 && (cbl2 || !row.m_bCBL2Only) &&
            name == LoadResourceString(row.m_nString))
            return row.m_nCode;
    }
    return 0;
}
