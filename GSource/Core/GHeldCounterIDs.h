// How many objects hold each identifier the object counter gave out (live objects, snapshot
// copies in undo records, objects being read), so that a counter that starts again below hands
// out only identifiers no object holds.
//
// The counter hands identifiers out in order, so the counts of the identifiers from the first
// one up are kept in one array, which grows only while it stays within a few times the number
// of identifiers held; identifiers beyond it (such as a document's far-off ones) are counted in
// a map. Noting a new object's identifier then costs an index, not a map entry of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GHeldCounterIDs {
public:
    void Note(int32_t id);
    // Releasing an identifier that no object holds does nothing.
    void Release(int32_t id);
    bool IsHeld(int32_t id) const;

private:
    // Room for this many identifiers is always allowed; beyond it, four per identifier held.
    static constexpr std::size_t kFreeRoom = 4096;
    static constexpr std::size_t kRoomPerHeld = 4;

    static std::size_t Index(int32_t id);
    std::size_t GrownSize(std::size_t index) const;
    bool MayGrowTo(std::size_t index) const;
    void Grow(std::size_t index);

    std::vector<int32_t> m_Dense;
    std::unordered_map<int32_t, int32_t> m_Sparse;
    std::size_t m_nHeld = 0;
};
