// A value that copies share until one of them changes it: a copy costs a reference, and the
// first change through a copy that shares makes that copy a value of its own. Undo keeps whole
// copies of columns whose cells the command does not change, or changes only on one side, so
// the cells are held once whatever the number of copies.
//
// Like GLazyValue, the value is made only when it is first changed: until then it costs one
// pointer and reads as an empty (default-made) value.
//
// Copies, reads and changes happen on one thread, as every object of the data world: the
// reference count is the standard library's (atomic), which makes a copy that another thread
// only reads safe to drop on either side, but nothing here orders a change against a read on
// another thread.
#pragma once

#include <memory>
#include <utility>

template <class T>
class GCopyOnWrite {
public:
    GCopyOnWrite() = default;
    GCopyOnWrite(const GCopyOnWrite&) = default;
    GCopyOnWrite& operator=(const GCopyOnWrite&) = default;
    GCopyOnWrite(GCopyOnWrite&&) noexcept = default;
    GCopyOnWrite& operator=(GCopyOnWrite&&) noexcept = default;
    ~GCopyOnWrite() = default;

    // The value, or an empty one while it has not been made.
    const T& Get() const { return m_pValue != nullptr ? *m_pValue : Empty(); }
    // The value to change, this copy's own: made now when it was not, copied now when another
    // copy shares it.
    T& Edit()
    {
        if (m_pValue == nullptr)
            m_pValue = std::make_shared<T>();
        else if (IsShared())
            m_pValue = std::make_shared<T>(std::as_const(*m_pValue));
        return *m_pValue;
    }
    // Whether the value has been made (changed at least once since it was last reset).
    bool IsMade() const { return m_pValue != nullptr; }
    // The value to change when it has been made, copied first when another copy shares it (as
    // Edit); null otherwise, nothing made.
    T* EditIfMade() { return m_pValue != nullptr ? &Edit() : nullptr; }
    // Whether another copy holds this value too.
    bool IsShared() const { return m_pValue != nullptr && m_pValue.use_count() > 1; }
    // Back to the unmade, empty value; copies that share it keep it.
    void Reset() { m_pValue.reset(); }
    // The value itself when no other copy holds it, else a copy of it; this is left unmade.
    T Take()
    {
        if (m_pValue == nullptr)
            return T();
        T taken = IsShared() ? T(std::as_const(*m_pValue)) : std::move(*m_pValue);
        m_pValue.reset();
        return taken;
    }
    // Takes the value given (moved in, not copied) as this copy's own.
    void Adopt(T&& value)
    {
        if (m_pValue != nullptr && !IsShared())
            *m_pValue = std::move(value);
        else
            m_pValue = std::make_shared<T>(std::move(value));
    }

private:
    static const T& Empty()
    {
        static const T empty{};
        return empty;
    }

    std::shared_ptr<T> m_pValue;
};
