// A test object of the base class that lives in one fixed slot: each new one takes the storage
// of the one deleted before it, as an allocator may hand a freed address to the next object of
// its size. Tests use it to make a new object appear at a deleted object's address in every
// build (an address sanitizer's quarantine never reuses it by itself). One lives at a time; a
// second while the first lives is refused with std::bad_alloc.
#pragma once

#include <cstddef>
#include <new>

template <class Base>
class InOneSlot : public Base {
public:
    using Base::Base;

    static void* operator new(std::size_t size)
    {
        alignas(InOneSlot) static unsigned char s_Slot[sizeof(InOneSlot)];
        if (s_bTaken || size > sizeof(s_Slot))
            throw std::bad_alloc();
        s_bTaken = true;
        return s_Slot;
    }
    static void operator delete(void*) noexcept { s_bTaken = false; }

private:
    static inline bool s_bTaken = false;
};
