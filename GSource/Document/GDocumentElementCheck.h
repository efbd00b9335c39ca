// The values and identifiers of a document's elements, looked through before the document is
// read: each object element holds one identifier, no two objects share one, every value reads
// to its end in the form a save writes it (whole numbers, numbers, flags, colours, lists), and
// every reference names an object that the document holds (a few that the program itself may
// leave naming a deleted object only have to be such a number). A value that reading would
// take by its first part, or a reference that would point nowhere (or at another object), is
// damage: the document is refused rather than opened with content other than the file's.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GFileIO;

class GDocumentElementCheck {
public:
    // Takes the tag that the reader has just read. The value of a leaf element is read here
    // (its end tag too); a block element is entered and left as the reader reads its tags.
    // Damage found is reported to the reader at the element's line.
    void Take(GFileIO& reader, int tag);

    // Once the whole document was read: every reference must name an object of the document,
    // and either every object or none holds an identifier.
    void CheckReferences(GFileIO& reader) const;

    // Whether the text is a whole number in the int32 range, as a save writes it.
    static bool IsWholeInteger(const std::string& token, int32_t* value = nullptr);
    // Whether the text is a number in the decimal form a save writes ("nan" and "inf" included).
    static bool IsWholeNumber(const std::string& token);

private:
    struct OpenElement {
        int tag = 0;
        int line = 0;
        bool hasID = false;
    };

    void Enter(GFileIO& reader, int tag);
    void Leave();
    void CheckLeaf(GFileIO& reader, int tag, int line);
    void CheckIdentifier(GFileIO& reader, const std::string& value, int line);
    // Whether the value, in the form of the tag, reads whole; its references are noted.
    bool ReadsWhole(int tag, const std::string& value, int line);
    bool IsReferenceList(const std::vector<std::string>& tokens, std::size_t first,
                         std::size_t count, int line);
    bool IsDataPipe(const std::string& value, int line);
    void NoteReference(int32_t id, int line);

    std::vector<OpenElement> m_Open;
    // The identifiers of the objects, each with its line.
    std::unordered_map<int32_t, int> m_IDs;
    // The lines of the objects that hold no identifier.
    std::vector<int> m_ObjectsWithoutID;
    // (referenced identifier, line), for the look once every identifier is known.
    std::vector<std::pair<int32_t, int>> m_References;
};
