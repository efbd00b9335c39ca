#include "GSource/Data/GDataBoundsCache.h"

#include <cmath>

namespace {

// Whether `value` lies strictly beyond `kept` at the end `end` (a low end or a high end), as
// std::min and std::max decide when they keep the earlier of two.
bool LiesBeyond(int end, double value, double kept)
{
    const bool low = end == GPairBounds::kXLow || end == GPairBounds::kYLow;
    return low ? value < kept : kept < value;
}

}  // namespace

void GPairBounds::Note(const double ends[4])
{
    for (int end = 0; end < 4; ++end) {
        const double value = ends[end];
        if (!found)
            first[end] = value;
        if (std::isnan(value))
            continue;
        if (!anyNumber[end] || LiesBeyond(end, value, kept[end]))
            kept[end] = value;
        anyNumber[end] = true;
    }
    found = true;
}

void GPairBounds::JoinInto(double range[4], bool* rangeFound) const
{
    if (!found)
        return;
    for (int end = 0; end < 4; ++end) {
        if (!*rangeFound) {
            // The reading starts at the first point: a not-a-number end stays, any other
            // becomes what the reading of the numbers after it keeps.
            range[end] = std::isnan(first[end]) ? first[end] : kept[end];
            continue;
        }
        // The kept end when it lies beyond; nothing lies beyond a not-a-number end, which stays.
        if (anyNumber[end] && LiesBeyond(end, kept[end], range[end]))
            range[end] = kept[end];
    }
    *rangeFound = true;
}

const GPairBounds* GDataBoundsCache::Find(int xID, int yID, const Inputs& inputs) const
{
    const auto it = m_Pairs.find({xID, yID, inputs.x.withErrors, inputs.y.withErrors});
    if (it == m_Pairs.end() || !(it->second.inputs == inputs))
        return nullptr;
    return &it->second.bounds;
}

void GDataBoundsCache::Keep(int xID, int yID, const Inputs& inputs, const GPairBounds& bounds)
{
    if (m_Pairs.size() >= kMostPairs)
        m_Pairs.clear();
    m_Pairs[{xID, yID, inputs.x.withErrors, inputs.y.withErrors}] = Entry{inputs, bounds};
}
