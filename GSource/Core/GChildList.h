// GChildList: an object's owned, ordered list of children. It reads like a std::list of object
// pointers, and every change made through it (an insertion, a removal, a reordering, the
// whole list replaced) moves one process-wide count on, so that anything worked out from the
// shape of the object tree (the index of objects by identifier) can tell at once whether the
// tree may have changed since. Its elements can be read but not overwritten in place: such a
// write would pass the count by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>

class GStdObject;

class GChildList {
public:
    using Items = std::list<GStdObject*>;
    using const_iterator = Items::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = Items::const_reverse_iterator;
    using value_type = GStdObject*;
    using size_type = Items::size_type;

    GChildList() = default;
    GChildList(const GChildList&) = delete;
    GChildList& operator=(const GChildList&) = delete;
    ~GChildList() { NoteChange(); }

    // The whole list replaced.
    GChildList& operator=(Items items)
    {
        m_Items = std::move(items);
        NoteChange();
        return *this;
    }

    // Read as a plain list (a copy taken, or passed where a list is read). Only from a list
    // that stays: moving a child list out goes through Take.
    operator const Items&() const& { return m_Items; }
    operator Items() && = delete;
    const Items& AsList() const { return m_Items; }

    // The children, the list left empty.
    Items Take()
    {
        NoteChange();
        return std::exchange(m_Items, Items{});
    }
    void swap(Items& other)
    {
        m_Items.swap(other);
        NoteChange();
    }

    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    const_iterator cbegin() const { return m_Items.cbegin(); }
    const_iterator cend() const { return m_Items.cend(); }
    const_reverse_iterator rbegin() const { return m_Items.rbegin(); }
    const_reverse_iterator rend() const { return m_Items.rend(); }
    bool empty() const { return m_Items.empty(); }
    size_type size() const { return m_Items.size(); }
    GStdObject* front() const { return m_Items.front(); }
    GStdObject* back() const { return m_Items.back(); }

    void push_back(GStdObject* object)
    {
        m_Items.push_back(object);
        NoteChange();
    }
    void push_front(GStdObject* object)
    {
        m_Items.push_front(object);
        NoteChange();
    }
    void pop_back()
    {
        m_Items.pop_back();
        NoteChange();
    }
    void pop_front()
    {
        m_Items.pop_front();
        NoteChange();
    }
    const_iterator insert(const_iterator position, GStdObject* object)
    {
        NoteChange();
        return m_Items.insert(position, object);
    }
    template <class InputIterator>
    const_iterator insert(const_iterator position, InputIterator first, InputIterator last)
    {
        NoteChange();
        return m_Items.insert(position, first, last);
    }
    const_iterator erase(const_iterator position)
    {
        NoteChange();
        return m_Items.erase(position);
    }
    const_iterator erase(const_iterator first, const_iterator last)
    {
        NoteChange();
        return m_Items.erase(first, last);
    }
    size_type remove(GStdObject* object)
    {
        NoteChange();
        return m_Items.remove(object);
    }
    template <class Predicate>
    size_type remove_if(Predicate predicate)
    {
        NoteChange();
        return m_Items.remove_if(std::move(predicate));
    }
    void clear()
    {
        m_Items.clear();
        NoteChange();
    }
    template <class Compare>
    void sort(Compare compare)
    {
        m_Items.sort(std::move(compare));
        NoteChange();
    }
    void reverse()
    {
        m_Items.reverse();
        NoteChange();
    }
    // Moves the other list's elements (all, or one) in before position.
    void splice(const_iterator position, Items& other)
    {
        m_Items.splice(position, other);
        NoteChange();
    }
    void splice(const_iterator position, Items&& other)
    {
        m_Items.splice(position, std::move(other));
        NoteChange();
    }
    void splice(const_iterator position, GChildList& other)
    {
        m_Items.splice(position, other.m_Items);
        NoteChange();
    }
    void splice(const_iterator position, GChildList& other, const_iterator element)
    {
        m_Items.splice(position, other.m_Items, element);
        NoteChange();
    }
    void splice(const_iterator position, const_iterator element)
    {
        m_Items.splice(position, m_Items, element);
        NoteChange();
    }

    // How many changes any child list has had in this run.
    static uint64_t ChangeCount() { return s_nChanges; }
    // For changes to the tree's shape made outside a child list (an object's identifier).
    static void NoteChange() { ++s_nChanges; }

private:
    Items m_Items;
    static inline uint64_t s_nChanges = 0;
};
