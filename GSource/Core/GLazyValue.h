// A value that is made only when it is first changed, for members that most objects never use:
// until then it costs one pointer, where an empty hash map costs 56 bytes. Reading it before it
// is made reads an empty (default-made) value. Copies copy the value; a value left empty stays
// unmade in the copy.
#pragma once

#include <memory>

template <class T>
class GLazyValue {
public:
    GLazyValue() = default;
    GLazyValue(const GLazyValue& other) : m_pValue(CopyOf(other)) {}
    GLazyValue& operator=(const GLazyValue& other)
    {
        if (this != &other)
            m_pValue = CopyOf(other);
        return *this;
    }
    GLazyValue(GLazyValue&&) noexcept = default;
    GLazyValue& operator=(GLazyValue&&) noexcept = default;
    ~GLazyValue() = default;

    // The value, or an empty one while it has not been made.
    const T& Get() const { return m_pValue != nullptr ? *m_pValue : Empty(); }
    // The value to change, made now when it was not.
    T& Edit()
    {
        if (m_pValue == nullptr)
            m_pValue = std::make_unique<T>();
        return *m_pValue;
    }
    // Whether the value has been made (changed at least once since it was last reset).
    bool IsMade() const { return m_pValue != nullptr; }
    // The value to change when it has been made; null otherwise.
    T* IfMade() { return m_pValue.get(); }
    // Back to the unmade, empty value.
    void Reset() { m_pValue.reset(); }

private:
    static const T& Empty()
    {
        static const T empty{};
        return empty;
    }
    static std::unique_ptr<T> CopyOf(const GLazyValue& other)
    {
        return other.m_pValue != nullptr ? std::make_unique<T>(*other.m_pValue) : nullptr;
    }

    std::unique_ptr<T> m_pValue;
};
