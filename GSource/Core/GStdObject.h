// GStdObject: the base of every model object. It gives each object an identifier and a type
// code, a place in the one ownership tree (a parent and an owned, ordered list of children),
// a list of listener identifiers with a broadcasting counter, four flags for group operations,
// persistence and snapshots, the handler of the core messages every object understands, the
// copy, clone and snapshot operations on which undo builds, and the ID and BroadcastTo
// elements of the document stream with the loop that reads an object's elements back.
//
// Ownership: a parent owns the objects in its child list and deletes them in its destructor.
// Objects refer to other objects by identifier and look them up at each use.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GSource/Core/GBroadcastRecord.h"
#include "GSource/Core/GChildList.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GLazyValue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GObjectType.h"

class GApplicationBrain;
class GFileIO;
class GStdObject;

// A list of objects (a child list read whole, or objects collected from the tree).
using GStdObjectList = std::list<GStdObject*>;
using GStdObjectVector = std::vector<GStdObject*>;
using GIDList = std::list<int32_t>;

class GStdObject {
public:
    // Builds an unfilled snapshot copy: type 53, a temporary (negative) identifier, no
    // parent; used as the first step of Clone.
    GStdObject();
    // Builds a live object; the parent may be null only for the types 1 and 2.
    GStdObject(int32_t type, GStdObject* parent);
    // Copy constructor: an identifier of its own, the source's listeners and type.
    explicit GStdObject(GStdObject* source);
    GStdObject(const GStdObject&) = delete;
    GStdObject& operator=(const GStdObject&) = delete;
    // Deletes every child.
    virtual ~GStdObject();

    // ---- Virtual operations, in slot order ----
    virtual void CopyFrom(GStdObject* source);
    virtual void CopyOptionsFrom(GStdObject* source);
    virtual GStdObject* Clone();
    virtual void CopyInto(GStdObject* target);
    virtual int32_t CopyDataFrom(GStdObject* snapshot);
    virtual std::string GetClassName();
    virtual bool AcceptsListenerCopy(int32_t listenerID);
    virtual int32_t Message(int32_t message, void* data);
    virtual int32_t MessageByID(int32_t targetID, int32_t message, void* data);
    virtual int32_t SendToTaggedSubtree(int32_t message, void* data);
    virtual int32_t SendToUntaggedSubtree(int32_t message, void* data);
    // The objects SendToUntaggedSubtree reaches, in the order it reaches them.
    virtual void CollectUntaggedSubtree(std::vector<GStdObject*>* objects);
    virtual bool IsEnabledForMessage(int32_t message);
    virtual void DebugTrace();
    // True for data sets and columns, which override it.
    virtual bool IsDataSetOrColumn();
    virtual bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y);
    virtual bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y);
    virtual bool PasteData(int32_t kind, void* data);
    virtual int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop);
    virtual bool IsCloneable();
    virtual bool IsOSInitialized();
    virtual bool OSInitialize();
    virtual bool IsUndoSnapshot();
    // Writes the ID and BroadcastTo elements that open every object's element.
    virtual void WriteToXMBL(std::ostream& out);
    // Reads elements until Stop, the object's own end tag or the end of the stream.
    virtual void ReadFromXMBL(GFileIO& reader);
    // Handles one element whose begin tag was just read; false when it is not handled (the
    // read loop then skips it). The base handles ID, BroadcastTo and the end tag.
    virtual bool ReadElement(GFileIO& reader, int32_t tag);
    virtual void PrepareForRead();

    // ---- Accessors ----
    int32_t GetID() const { return m_nID; }
    // With unique, an identifier that another live object already holds is replaced by a
    // new one (objects of the types 1 to 9 are never checked) and the pair is recorded for
    // renumbering.
    void SetID(int32_t id, bool unique);
    int32_t GetType() const { return m_nType; }
    void SetType(int32_t type) { m_nType = type; }
    GObjectRef GetTypeAndID() const { return GObjectRef{m_nType, m_nID}; }
    GStdObject* GetParent() const { return m_pParent; }
    void SetParent(GStdObject* parent) { m_pParent = parent; }
    int32_t GetParentID() const;
    GChildList* GetChildList() { return &m_Children; }
    bool IsTagged() const { return m_bTagged; }
    void SetTagged(bool tagged) { m_bTagged = tagged; }
    bool GetWriteOn() const { return m_bWriteOn; }
    void SetWriteOn(bool writeOn) { m_bWriteOn = writeOn; }
    bool GetCloneAllData() const { return m_bCloneAllData; }
    void SetCloneAllData(bool cloneAll) { m_bCloneAllData = cloneAll; }

    // ---- Class operations ----
    // The identifier a new object of the type takes: the fixed one of a singleton type, else
    // the identifier counter's value (the counter then rises by one). Identifiers that an
    // object holds are passed over, and past GFixedObjectID::kLastUsableID the counter starts
    // again from the first counter identifier, so that no object is given one that a saved
    // document could not carry.
    static int32_t GetIDForType(int32_t type);
    // Raises the identifier counter to id when id is larger (compared as unsigned numbers).
    static void NoteUsedID(int32_t id);
    // The value the identifier counter hands out next.
    static int32_t PeekNextCounterID();
    static std::string GetTypeName(int32_t type);
    // The object-factory senders: they ask the brain (GCoreMsg::kAllocateStdObject) to build
    // an object; the last two also send it GCoreMsg::kOSInitialize.
    static GStdObject* AllocateObjectOfType(int32_t type);
    static GStdObject* AllocateCloneOf(GStdObject* object);
    static GStdObject* AllocateObject(int32_t type, void* creationData);

    // Renumbering around a read from a stream: ClearIDRemapping before, ApplyIDRemapping after.
    static void ClearIDRemapping();
    static void ApplyIDRemapping();
    // The renumbering pairs recorded since ClearIDRemapping, in order.
    static const std::vector<GIDRemapPair>& GetIDRemapPairs();

    // ---- Listeners and broadcasting ----
    void AddListener(int32_t id);
    void RemoveListener(int32_t id);
    bool HasListener(int32_t id) const;
    // Drops the listeners that name no object a document holds (after a read or a paste).
    void RemoveNullListeners();
    GIDList GetListeners() const { return Listeners(); }
    void SetListeners(const GIDList& listeners);
    std::vector<int32_t> GetListenerIDVector() const;
    int32_t GetListenerIDOfType(int32_t type) const;
    GIDList GetListenerIDsOfType(int32_t type) const;
    std::vector<int32_t> GetListenerIDVectorOfType(int32_t type) const;
    GIDList GetListenerIDsOfTypes(const std::vector<int32_t>& types) const;
    std::vector<int32_t> GetListenerIDVectorOfTypes(const std::vector<int32_t>& types) const;
    bool ReceivesBroadcasts() const { return m_bReceivesBroadcasts; }
    void SetReceivesBroadcasts(bool receives) { m_bReceivesBroadcasts = receives; }
    void IncrementBroadcastingCounter() { ++m_nBroadcastingCounter; }
    void DecrementBroadcastingCounter() { --m_nBroadcastingCounter; }
    void SetBroadcastingCounter(int32_t value) { m_nBroadcastingCounter = value; }
    int32_t GetBroadcastingCounter() const { return m_nBroadcastingCounter; }
    bool IsBroadcastingEnabled() const { return m_nBroadcastingCounter == 1; }
    // Delivers the message to every live listener that receives broadcasts, only while the
    // counter is exactly 1; a broadcast already in progress with the same sender, message and
    // data is cut as circular.
    void Broadcast(int32_t message, void* data);
    void BeginOptionsChange();
    void EndOptionsChange();
    // The deliveries in progress, innermost last.
    static const std::vector<GBroadcastRecord>& GetBroadcastStack();

    // ---- Children ----
    // Inserts before the sibling (after it when asked); sibling 0 appends. Nothing happens
    // when the child's identifier is already in this sub-tree or the sibling is not a child.
    void AddChild(GStdObject* child, int32_t siblingID = 0, bool after = false);
    // Deletes the object with the identifier from anywhere in this sub-tree.
    bool DeleteChild(int32_t id);
    void DeleteAllChildren();
    void DeleteTaggedChildren();
    // Replaces the children (deleted without notice) by the given objects.
    void ReplaceChildren(GStdObjectList newChildren);
    // Takes the child out of the list alive: it moves elsewhere, or its holder deletes it.
    void DetachChild(GStdObject* child);
    // Makes the list the given objects, in their order, deleting none: the caller keeps every
    // object that leaves the list.
    void SetChildList(GStdObjectList children);
    // Clones of the cloneable children, in order.
    GStdObjectList CloneChildren();
    // Makes the child list follow a snapshot's child list (undo and redo of containers).
    void RestoreChildren(const GStdObjectList* snapshotChildren, GStdObject** objectBeingRestored);

    GStdObject* FindDescendantByID(int32_t id);
    int32_t IndexOfChild(int32_t id) const;
    int32_t GetMaxIDOfType(int32_t type) const;
    GChildList& GetChildren() { return m_Children; }
    const GChildList& GetChildren() const { return m_Children; }
    int32_t GetNumChildren() const { return static_cast<int32_t>(m_Children.size()); }
    int32_t CountChildrenOfType(int32_t type) const;

    // Collectors (type 0 matches every object). The collectors of objects by type reach
    // children and grandchildren; those of identifiers and references the whole sub-tree.
    GStdObjectList GetChildrenOfType(int32_t type) const;
    GStdObjectList GetChildrenOfTypes(const std::vector<int32_t>& types) const;
    GStdObjectList GetDescendantsOfType(int32_t type) const;
    GStdObjectList GetDescendantsOfTypes(const std::vector<int32_t>& types) const;
    GStdObjectVector GetChildVectorOfType(int32_t type) const;
    GStdObjectVector GetChildVectorOfTypes(const std::vector<int32_t>& types) const;
    GStdObjectVector GetDescendantVectorOfType(int32_t type) const;
    GStdObjectVector GetDescendantVectorOfTypes(const std::vector<int32_t>& types) const;
    std::vector<int32_t> GetChildIDsOfType(int32_t type) const;
    std::vector<int32_t> GetDescendantIDsOfType(int32_t type) const;
    std::vector<int32_t> GetChildIDs() const;
    std::vector<int32_t> GetDescendantIDs() const;
    std::vector<GObjectRef> GetChildTypeAndIDs() const;
    std::vector<GObjectRef> GetDescendantTypeAndIDs() const;

    // Sends to the children in order; unless toAll, stops at the first non-zero answer.
    // Answers the last answer received (0 without children).
    int32_t SendMessageToChildren(int32_t message, void* data, bool toAll);
    // Sends to the objects in order; unless toAll, stops at the first answer of exactly 1.
    // Answers the message identifier.
    int32_t SendMessageToObjects(int32_t message, void* data, const GStdObjectList& objects,
                                 bool toAll);

protected:
    // The ID and BroadcastTo elements; without listeners, an empty BroadcastTo (the object as
    // a copy that nothing hears).
    void WriteIDAndListenersToXMBL(std::ostream& out, bool withListeners);
    // The process-wide renumbering list, appended to by SetID.
    static std::vector<GIDRemapPair>& IDRemapPairs();
    // Whether the identifier was given as a new one by a pair recorded in this read.
    static bool IsNewIDOfRenumbering(int32_t id);

private:
    // While set, an object that GTempMsg::kAddNewIDIfOldID reaches notes itself here instead.
    static std::vector<GStdObject*>*& ListenerCopyReceivers();
    // Renumbers the references the objects made by a read hold, newest pair first.
    static void SendPairsToObjectsMadeByTheRead(GApplicationBrain& brain,
                                                const std::vector<GIDRemapPair>& pairs);
    // Gives the objects that existed before a read the copies of the listeners it renumbered.
    static void GiveListenerCopies(GApplicationBrain& brain,
                                   const std::vector<GIDRemapPair>& pairs);
    // Takes up, in order, the pairs whose old identifier this object listens to.
    void
    TakeListenerCopies(const std::vector<GIDRemapPair>& pairs,
                       const std::unordered_map<int32_t, std::vector<std::size_t>>& pairsByOldID);
    // Whether a copy of a listener renumbered from oldID is taken: the object accepts it and the
    // old listener still exists.
    bool TakesListenerCopyOf(int32_t oldID);

protected:
    // Called wherever a child leaves a child list (objects note their own deletion): a walk of
    // SendMessageToChildren then looks which of its children are still in the list, and while
    // nothing left a list it need not look.
    static void NoteChildRemoved();
    // Every identifier an object holds is given here (SetID's checks done), so that the range
    // of identifiers given stays known.
    void TakeID(int32_t id);
    // The base object's debug-trace text; overrides write it first, then their own lines.
    std::string BuildDebugTraceText();

    int32_t m_nID = 0;
    int32_t m_nType = GObjectTypeCode::kUndefined;
    GStdObject* m_pParent = nullptr;
    GChildList m_Children;
    bool m_bTagged = false;
    bool m_bWriteOn = true;
    bool m_bCloneAllData = true;
    bool m_bReceivesBroadcasts = false;
    int32_t m_nBroadcastingCounter = 0;

    // The listeners' identifiers; empty while the object has none.
    const GIDList& Listeners() const;
    GIDList& EditListeners();

protected:
    // The body of Clone for each class: the memory test, then an unfilled object of the class
    // that CopyInto fills; the object is freed again when copying throws.
    template <class Object>
    GStdObject* CloneAs()
    {
        CheckMemoryFailure();
        std::unique_ptr<Object> clone(new Object());
        CopyInto(clone.get());
        return clone.release();
    }

private:
    // Made with the first listener: most objects (a wide file's thousands of columns) never
    // have one.
    GLazyValue<GIDList> m_Listeners;

    void CollectDescendantIDs(int32_t type, bool anyType, std::vector<int32_t>* out) const;
    void CollectDescendantTypeAndIDs(std::vector<GObjectRef>* out) const;
};

// Type 0 matches every object in the collectors and type lists.
inline bool MatchesTypeFilter(int32_t filter, int32_t type)
{
    return filter == 0 || filter == type;
}
