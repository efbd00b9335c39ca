// Turning identifiers into objects. The fixed identifiers are answered by the brain; every
// other identifier by a depth-first search of the containers in a fixed order. All lookups
// answer null when there is no brain, while it is being destroyed, and when no object has
// the identifier.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class GStdObject;

GStdObject* GetObjectPtrFromID(int32_t id);

// Where GetObjectPtrFromID looks for an ordinary identifier, in its order: the current page
// (itself, then its sub-tree), then the sub-trees of the containers; null where there is none.
struct GObjectSearchRoots {
    GStdObject* m_pPage = nullptr;
    std::array<GStdObject*, 5> m_Containers{};
};
GObjectSearchRoots GetObjectSearchRoots();
GStdObject* GetObjectPtrFromObjectRef(int32_t type, int32_t id);

// Typed finders: one container first (answered itself for its fixed identifier), then the
// temporary-objects container.
GStdObject* GetDataObjectPtr(int32_t id);
GStdObject* GetMathObjectPtr(int32_t id);
GStdObject* GetDocumentObjectPtr(int32_t id);
GStdObject* GetSourceObjectPtr(int32_t id);

// The type of the identified object; 0 when there is none.
int32_t GetObjectTypeFromID(int32_t id);
int32_t GetDataObjectType(int32_t id);
int32_t GetDocumentObjectType(int32_t id);
int32_t GetSourceObjectType(int32_t id);

// Whether an identifier read from a stream may name an object: 1 to
// GFixedObjectID::kLastUsableID.
bool IsUsableObjectID(long long id);
// A reference to an object as a stream holds it: the decimal whole number at the start of the
// text, read saturating, or 0 (none) when it is not a usable identifier. With base 0, "0x"
// begins a hexadecimal and a leading 0 an octal number.
int32_t ObjectIDFromText(const std::string& text, int base = 10);

// Which container holds objects of a type.
bool IsDataWorldType(int32_t type);
bool IsDocumentType(int32_t type);
bool IsSourceServerType(int32_t type);
bool IsSingletonType(int32_t type);
// Whether the object that holds objects of the type exists.
bool IsObjectTypeAvailable(int32_t type);
