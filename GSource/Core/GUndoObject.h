// GUndoObject: one undo or redo record, a shared handle on a piece of saved state of an
// object (as a rule a complete snapshot copy made by Clone). Copies share the record and its
// count; the handle released last frees the data through its deleter.
#pragma once

#include <cstdint>

class GUndoObject {
public:
    // Frees the data of the record it is given (by the record's kind).
    using Deleter = void (*)(GUndoObject* record);

    // What the data is: 0 none, 1 a complete snapshot copy of the owning object; other kinds
    // are chosen by classes that save partial state.
    enum Kind : int32_t {
        kNoData = 0,
        kSnapshot = 1
    };

    // Both run the memory test first (CheckMemoryFailure), which may throw std::bad_alloc.
    GUndoObject();
    explicit GUndoObject(int32_t kind);
    GUndoObject(const GUndoObject& other);
    GUndoObject& operator=(const GUndoObject& other);
    ~GUndoObject();

    // One more handle on the record.
    void AddRef();
    // This handle lets go; the last one frees the count and, with data and a deleter, calls
    // the deleter with itself.
    void Release();

    Deleter GetDeleter() const { return m_pDeleter; }
    void SetDeleter(Deleter deleter) { m_pDeleter = deleter; }
    int32_t GetKind() const { return m_nKind; }
    void* GetData() const { return m_pData; }
    void SetData(void* data) { m_pData = data; }
    // The number of handles on the record; 0 for a released handle.
    int32_t GetSharedCount() const { return m_pSharedCount != nullptr ? *m_pSharedCount : 0; }

private:
    void ShareWith(const GUndoObject& other);

    Deleter m_pDeleter = nullptr;
    int32_t m_nKind = kNoData;
    int32_t* m_pSharedCount = nullptr;
    void* m_pData = nullptr;
};
