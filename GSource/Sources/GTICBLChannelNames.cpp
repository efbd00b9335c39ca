/*
 * Translates between CBL channel codes and catalog names through one table that serves both
 * directions. The distance channel is handled before the table because it has two possible names.
 * Rows for the CBL 2 are passed over unless the caller says the unit is one, so code 111 gives an
 * empty name on the older kind.
 */
#include "GSource/Sources/GTICBLChannelNames.h"

#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

namespace {

struct Channel {
    int m_nCode;
    int m_nString;
    bool m_bCBL2Only;
};

constexpr int kDistanceChannel = 11;

// Events is named but never looked up: its reverse lookup gives 0.
constexpr Channel kChannels[] = {
    {-1, GStringID::kStringTime, false}, {-2, GStringID::kEvents, true},
    {1, GStringID::kCH1, false},         {2, GStringID::kCH2, false},
    {3, GStringID::kCH3, false},         {4, GStringID::kCH4, false},
    {12, GStringID::kDist2, false},      {111, GStringID::kVel1, true},
    {112, GStringID::kVel2, true},       {211, GStringID::kAccel1, true},
    {212, GStringID::kAccel2, true},
};

}  // namespace

std::string CBLChannelName(int channel, bool dist1Name, bool cbl2)
{
    if (channel == kDistanceChannel)
        return LoadResourceString(dist1Name ? GStringID::kDist1 : GStringID::kDistance);
    for (const Channel& row : kChannels) {
        if (row.m_nCode == channel && (cbl2 || !row.m_bCBL2Only))
            return LoadResourceString(row.m_nString);
    }
    return {};
}

int CBLChannelNumber(const std::string& name, bool cbl2)
{
    // Turned away before any comparison, so an empty text cannot match a catalog string that loads
    // as empty.
    if (name.empty())
        return 0;
    if (name == LoadResourceString(GStringID::kDistance) ||
        name == LoadResourceString(GStringID::kDist1))
        return kDistanceChannel;
    for (const Channel& row : kChannels) {
        if (row.m_nCode != -2 && (cbl2 || !row.m_bCBL2Only) &&
            name == LoadResourceString(row.m_nString))
            return row.m_nCode;
    }
    return 0;
}
