/*
 * Resolves identifiers and type codes to live objects by querying the application brain, so no
 * object pointer is kept here between calls. A general lookup settles the fixed identifiers first,
 * then collects the current page and five containers as search roots, tries the kept index on them
 * and falls back to a depth-first walk. The typed lookups skip the page and the index's root
 * search: they go to one container and then to the temporary objects. The type-range tests at the
 * end decide which container a type code belongs to, both for resolving references and for telling
 * whether a type's holder exists.
 */
#include "GSource/Core/GObjectLookup.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectIDIndex.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GStdObject.h"

#include <cassert>
#include <iterator>
#include <optional>
#include <tuple>

namespace {

// The brain, or null when there is none or it is being destroyed.
GApplicationBrain* LiveBrain()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    // A brain being destroyed still has a pointer, so it is asked as well; a non-zero answer makes
    // it count as absent, and its containers are not queried during teardown.
    if (brain == nullptr || brain->Message(GCoreMsg::kAppDestroyedCheck, nullptr) != 0)
        return nullptr;
    return brain;
}

// Asks the brain for one of its managers (or the current page) with a pointer query.
GStdObject* AskBrainFor(GApplicationBrain* brain, int32_t query)
{
    // The query's answer comes back through the pointer's address. Starting from null means a
    // query that nobody answers reads as "no such object".
    GStdObject* object = nullptr;
    brain->Message(query, &object);
    return object;
}

// Accepts a null container, so callers can pass a query's result straight in. The container's own
// identifier is not compared here.
GStdObject* FindUnder(GStdObject* container, int32_t id)
{
    return container != nullptr ? container->FindDescendantByID(id) : nullptr;
}

GStdObject* FindUnderTemporaryObjects(GApplicationBrain* brain, int32_t id)
{
    return FindUnder(AskBrainFor(brain, GTempMsg::kGetTemporaryObjectsObjectPtr), id);
}

// A typed finder: the container itself for its fixed identifier, else its sub-tree, then the
// temporary objects.
GStdObject* FindInContainer(int32_t query, int32_t fixedID, int32_t id)
{
    GApplicationBrain* brain = LiveBrain();
    if (brain == nullptr)
        return nullptr;
    GStdObject* found = nullptr;
    // The fixed identifier must be compared here because the descendant search does not cover the
    // container itself. A missing container is no failure yet: the temporary objects are still
    // searched below.
    if (GStdObject* container = AskBrainFor(brain, query))
        found = id == fixedID ? container : container->FindDescendantByID(id);
    return found != nullptr ? found : FindUnderTemporaryObjects(brain, id);
}

// The current page first: most lookups during editing concern its objects.
GObjectSearchRoots SearchRootsOf(GApplicationBrain* brain)
{
    GObjectSearchRoots roots;
    roots.m_pPage = AskBrainFor(brain, GPageMsg::kGetCurrentPageObjectPtr);
    // The order decides which object wins when two containers hold the same identifier. The index
    // is built from these roots in array order, so the walk and the index agree on the winner.
    const int32_t containerQueries[] = {
        GDataMsg::kGetDataWorldObjectPtr,        GSourceMsg::kGetSourceServerObjectPtr,
        GTempMsg::kGetTemporaryObjectsObjectPtr, GTempMsg::kGetMathEngineObjectPtr,
        GDocMsg::kGetDocumentObjectPtr,
    };
    // Ties the query list to the size of the roots array: a query added on one side alone stops
    // the build instead of leaving a root unset or writing past the end.
    static_assert(std::size(containerQueries) == std::tuple_size_v<decltype(roots.m_Containers)>);
    for (std::size_t i = 0; i < std::size(containerQueries); ++i)
        roots.m_Containers[i] = AskBrainFor(brain, containerQueries[i]);
    return roots;
}

int32_t TypeOf(const GStdObject* object) { return object != nullptr ? object->GetType() : 0; }

// The search of the page, then of the containers, object by object.
GStdObject* WalkRoots(const GObjectSearchRoots& roots, int32_t id)
{
    if (roots.m_pPage != nullptr) {
        // The page is compared itself because its identifier is an ordinary one; the containers
        // below are not, as their fixed identifiers are settled before the walk starts.
        if (roots.m_pPage->GetID() == id)
            return roots.m_pPage;
        if (GStdObject* found = roots.m_pPage->FindDescendantByID(id))
            return found;
    }
    for (GStdObject* container : roots.m_Containers) {
        if (GStdObject* found = FindUnder(container, id))
            return found;
    }
    return nullptr;
}

}  // namespace

GStdObject* GetObjectPtrFromID(int32_t id)
{
    GApplicationBrain* brain = LiveBrain();
    if (brain == nullptr)
        return nullptr;
    // Fixed identifiers must be settled before the search, which would not find the containers by
    // their own identifiers. An absent manager gives null at once, with no search for another
    // holder of that identifier.
    switch (id) {
    case GFixedObjectID::kNone: return nullptr;
    case GFixedObjectID::kBrain: return brain;
    case GFixedObjectID::kDataWorld: return AskBrainFor(brain, GDataMsg::kGetDataWorldObjectPtr);
    case GFixedObjectID::kDocument: return AskBrainFor(brain, GDocMsg::kGetDocumentObjectPtr);
    case GFixedObjectID::kMathEngine: return AskBrainFor(brain, GTempMsg::kGetMathEngineObjectPtr);
    case GFixedObjectID::kMainWindow: return AskBrainFor(brain, GTempMsg::kGetMainWindowObjectPtr);
    case GFixedObjectID::kDataBrowser: return AskBrainFor(brain, GQZMsg::kGetDataBrowserObjectPtr);
    case GFixedObjectID::kSourceServer:
        return AskBrainFor(brain, GSourceMsg::kGetSourceServerObjectPtr);
    case GFixedObjectID::kTemporaryObjects:
        return AskBrainFor(brain, GTempMsg::kGetTemporaryObjectsObjectPtr);
    default: break;
    }
    const GObjectSearchRoots roots = SearchRootsOf(brain);
    // Two kinds of "nothing" differ here: an empty optional means the index cannot tell and the
    // walk must run, while an optional holding null is a definite answer that no object has the
    // identifier.
    if (const std::optional<GStdObject*> indexed = GObjectIDIndex::Find(roots, id)) {
        // The walk stays the rule.
        assert(*indexed == WalkRoots(roots, id));
        return *indexed;
    }
    return WalkRoots(roots, id);
}

GObjectSearchRoots GetObjectSearchRoots()
{
    GApplicationBrain* brain = LiveBrain();
    // Without a live brain all roots are null, which both the walk and the index builders skip.
    return brain != nullptr ? SearchRootsOf(brain) : GObjectSearchRoots{};
}

GStdObject* GetObjectPtrFromObjectRef(int32_t type, int32_t id)
{
    GApplicationBrain* brain = LiveBrain();
    if (brain == nullptr)
        return nullptr;
    GStdObject* found = nullptr;
    // The type chooses where to look, and the first matching test wins. A container's own type
    // code yields that container whatever the identifier; the type of an object found beneath it
    // is not compared with the one asked for.
    if (IsDataWorldType(type)) {
        GStdObject* world = AskBrainFor(brain, GDataMsg::kGetDataWorldObjectPtr);
        found = type == GObjectTypeCode::kDataWorld ? world : FindUnder(world, id);
    } else if (IsSourceServerType(type)) {
        GStdObject* server = AskBrainFor(brain, GSourceMsg::kGetSourceServerObjectPtr);
        found = type == GObjectTypeCode::kSourceServer ? server : FindUnder(server, id);
    } else if (IsDocumentType(type)) {
        GStdObject* document = AskBrainFor(brain, GDocMsg::kGetDocumentObjectPtr);
        found = type == GObjectTypeCode::kDocument ? document : FindUnder(document, id);
    } else if (IsSingletonType(type)) {
        switch (type) {
        case GObjectTypeCode::kAppBrain: found = brain; break;
        case GObjectTypeCode::kMainWindow:
            found = AskBrainFor(brain, GTempMsg::kGetMainWindowObjectPtr);
            break;
        case GObjectTypeCode::kDataBrowser:
            found = AskBrainFor(brain, GQZMsg::kGetDataBrowserObjectPtr);
            break;
        case GObjectTypeCode::kMathEngine:
            found = AskBrainFor(brain, GTempMsg::kGetMathEngineObjectPtr);
            break;
        case GObjectTypeCode::kTemporaryObjects:
            found = AskBrainFor(brain, GTempMsg::kGetTemporaryObjectsObjectPtr);
            break;
        default: break;
        }
    }
    // Also reached when the type fits no group or its container is missing, so the temporary
    // objects are the last resort for every type.
    return found != nullptr ? found : FindUnderTemporaryObjects(brain, id);
}

GStdObject* GetDataObjectPtr(int32_t id)
{
    return FindInContainer(GDataMsg::kGetDataWorldObjectPtr, GFixedObjectID::kDataWorld, id);
}

GStdObject* GetMathObjectPtr(int32_t id)
{
    return FindInContainer(GTempMsg::kGetMathEngineObjectPtr, GFixedObjectID::kMathEngine, id);
}

GStdObject* GetDocumentObjectPtr(int32_t id)
{
    return FindInContainer(GDocMsg::kGetDocumentObjectPtr, GFixedObjectID::kDocument, id);
}

GStdObject* GetSourceObjectPtr(int32_t id)
{
    return FindInContainer(GSourceMsg::kGetSourceServerObjectPtr, GFixedObjectID::kSourceServer,
                           id);
}

int32_t GetObjectTypeFromID(int32_t id) { return TypeOf(GetObjectPtrFromID(id)); }
int32_t GetDataObjectType(int32_t id) { return TypeOf(GetDataObjectPtr(id)); }
int32_t GetDocumentObjectType(int32_t id) { return TypeOf(GetDocumentObjectPtr(id)); }
int32_t GetSourceObjectType(int32_t id) { return TypeOf(GetSourceObjectPtr(id)); }

bool IsDataWorldType(int32_t type)
{
    // The ranges are inclusive and adjoin: 9 is a singleton type, 10 and 33 belong to the source
    // server, 34 and 37 to the data world.
    return type == GObjectTypeCode::kDataWorld || (type >= 34 && type <= 37);
}

bool IsDocumentType(int32_t type)
{
    return type == GObjectTypeCode::kDocument || type == GObjectTypeCode::kPage ||
           IsPageObjectType(type);
}

bool IsSourceServerType(int32_t type)
{
    return type == GObjectTypeCode::kSourceServer || (type >= 10 && type <= 33);
}

bool IsSingletonType(int32_t type) { return type >= 1 && type <= 9; }

bool IsObjectTypeAvailable(int32_t type)
{
    if (GetApplicationBrainPtr() == nullptr)
        return false;
    // The brain's own type needs no more than its existence; the other types go through
    // GetObjectPtrFromID, which answers null once the brain is being destroyed.
    if (type == GObjectTypeCode::kAppBrain)
        return true;
    int32_t holderID = 0;
    if (IsDataWorldType(type))
        holderID = GFixedObjectID::kDataWorld;
    else if (IsDocumentType(type))
        holderID = GFixedObjectID::kDocument;
    else if (IsSourceServerType(type))
        holderID = GFixedObjectID::kSourceServer;
    else if (type == GObjectTypeCode::kMainWindow)
        holderID = GFixedObjectID::kMainWindow;
    else if (type == GObjectTypeCode::kDataBrowser)
        holderID = GFixedObjectID::kDataBrowser;
    else if (type == GObjectTypeCode::kMathEngine)
        holderID = GFixedObjectID::kMathEngine;
    else
        return false;
    // The holder has a fixed identifier, so this costs one query to the brain and no tree search.
    return GetObjectPtrFromID(holderID) != nullptr;
}

// Takes a wide integer so that the range is tested before narrowing: 4294967297 is refused here,
// whereas cut to 32 bits it would pass as 1.
bool IsUsableObjectID(long long id) { return id >= 1 && id <= GFixedObjectID::kLastUsableID; }

int32_t ObjectIDFromText(const std::string& text, int base)
{
    const long value = TextToLong(text, base);
    // The cast is reached only for values already in range. "-5" and "0" both fall below 1 and
    // give kNone, as does a number beyond the last usable identifier.
    return IsUsableObjectID(value) ? static_cast<int32_t>(value) : GFixedObjectID::kNone;
}
