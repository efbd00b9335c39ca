/*
 * Counts handles on one heap integer that copies share, while kind, deleter and data pointer are
 * copied into each handle. Data or a deleter set on one handle therefore does not reach copies
 * made earlier.
 */
#include "GSource/Core/GUndoObject.h"

#include "GSource/Core/GMessageDispatch.h"

GUndoObject::GUndoObject() : GUndoObject(kNoData) {}

GUndoObject::GUndoObject(int32_t kind) : m_nKind(kind)
{
    CheckMemoryFailure();
    m_pSharedCount = new int32_t(1);
}

GUndoObject::GUndoObject(const GUndoObject& other) { ShareWith(other); }

GUndoObject& GUndoObject::operator=(const GUndoObject& other)
{
    // Without this test, self-assignment of the only handle would free the data it is about to
    // share.
    if (this != &other) {
        Release();
        ShareWith(other);
    }
    return *this;
}

GUndoObject::~GUndoObject() { Release(); }

void GUndoObject::ShareWith(const GUndoObject& other)
{
    m_pDeleter = other.m_pDeleter;
    m_nKind = other.m_nKind;
    m_pSharedCount = other.m_pSharedCount;
    m_pData = other.m_pData;
    AddRef();
}

void GUndoObject::AddRef()
{
    if (m_pSharedCount != nullptr)
        ++*m_pSharedCount;
}

void GUndoObject::Release()
{
    if (m_pSharedCount == nullptr)
        return;
    int32_t* count = m_pSharedCount;
    // Cleared before the deleter runs, so a Release of this handle from inside it returns at once;
    // m_pData stays set until afterwards because the deleter needs it.
    m_pSharedCount = nullptr;
    if (--*count == 0) {
        delete count;
        if (m_pData != nullptr && m_pDeleter != nullptr)
            m_pDeleter(this);
    }
    m_pData = nullptr;
}
