// Notes the objects deleted while it lives. A holder of object pointers taken before can then
// tell a pointer whose object was deleted from one whose object lives, even where a new object
// has since been made at the freed address (an allocator hands freed storage to the next
// object of its size), which a look at the address alone cannot.
#pragma once

#include <unordered_set>

class GStdObject;

class GDeletionWatch {
public:
    GDeletionWatch();
    ~GDeletionWatch();
    GDeletionWatch(const GDeletionWatch&) = delete;
    GDeletionWatch& operator=(const GDeletionWatch&) = delete;

    // The object at this address was deleted since the watch began (the address is not read).
    bool WasDeleted(const GStdObject* object) const { return m_Deleted.contains(object); }

    // Called by every object as it is deleted: each watch open now notes it.
    static void NoteDeleted(const GStdObject* object);

private:
    std::unordered_set<const GStdObject*> m_Deleted;
};
