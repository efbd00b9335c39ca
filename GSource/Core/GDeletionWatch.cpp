#include "GSource/Core/GDeletionWatch.h"

#include <algorithm>
#include <vector>

namespace {
// The watches open now, innermost last; objects live on the user-interface thread only.
std::vector<GDeletionWatch*>& OpenWatches()
{
    static std::vector<GDeletionWatch*> s_Watches;
    return s_Watches;
}
}  // namespace

GDeletionWatch::GDeletionWatch() { OpenWatches().push_back(this); }

GDeletionWatch::~GDeletionWatch()
{
    std::vector<GDeletionWatch*>& watches = OpenWatches();
    // Watches mostly end in the reverse order of their beginning, so this is searched from the
    // last one; a watch held across events (a page's drag) may end out of that order.
    const auto found = std::find(watches.rbegin(), watches.rend(), this);
    if (found != watches.rend())
        watches.erase(std::next(found).base());
}

void GDeletionWatch::NoteDeleted(const GStdObject* object)
{
    for (GDeletionWatch* watch : OpenWatches())
        watch->m_Deleted.insert(object);
}
