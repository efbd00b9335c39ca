// Base of the data objects (columns and function models): long and short name, trace colour,
// display precision and the record of the data source that fills the object. Gives them the
// name-change notice, the qualified name (data set, ":", object) under which the rest of the
// system shows and finds them, the messages common to all data objects and their own leaves in
// the document stream.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Data/GDataSourceInfo.h"

class GDataSource;
class GFileIO;

class GData : public GStdUndoObject {
public:
    GData();
    explicit GData(GStdObject* source);
    GData(int type, GStdObject* parent);
    ~GData() override;

    void CopyFrom(GStdObject* source) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    void WriteToXMBL(std::ostream& out) override;
    // The element as a copy of the object's values is written: filled by no source, heard by
    // nothing, open to typing. The object itself is only read. (Here the data-object elements.)
    virtual void WritePlainValuesToXMBL(std::ostream& out);
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // The text of the object's information line; empty here.
    virtual std::string GetInfoString();

    // An empty name is refused (assertion) and the old one stays. With notify, a changed name is
    // announced with GDataMsg::kObjectNameChanged.
    void SetName(std::string name, bool notify);
    std::string GetName() const { return m_Name; }
    std::string GetShortName() const { return m_ShortName; }
    void SetShortName(std::string shortName) { m_ShortName = std::move(shortName); }
    // Renames the object as the user does, announcing the change: a short name left as it was
    // (the old name's default short form, or the old name itself) follows the new name, so
    // that headers never show a name the object no longer has. A short name of its own stays.
    void Rename(std::string name);
    // The short name a name gets when none is chosen: its first few characters.
    static std::string DefaultShortNameOf(const std::string& name);
    // A short name the user left as a dialog offered it follows a name they changed, so that it
    // never contradicts the name (a new column named "Pressure" headed "C"): the short name to
    // keep, given what was offered and what the user left.
    static std::string ShortNameFollowingName(const std::string& offeredName,
                                              const std::string& offeredShortName,
                                              const std::string& name,
                                              const std::string& shortName);

    // "Set:Name" when the parent is a data set, else the name alone.
    std::string GetQualifiedName() const;
    // The parent data set's name; empty when the parent is not a data set.
    std::string GetDataSetName() const;

    GRGBColor GetColor() const { return m_Color; }
    void SetColor(const GRGBColor& color) { m_Color = color; }
    bool IsPrecisionDecimal() const { return m_bPrecisionDecimal; }
    void SetPrecisionDecimal(bool decimal) { m_bPrecisionDecimal = decimal; }
    int GetPrecision() const { return m_nPrecision; }
    void SetPrecision(int precision) { m_nPrecision = precision; }

    GDataSourceInfo GetDataSourceInfo() const { return SourceInfo(); }
    void SetDataSourceInfo(GDataSourceInfo info) { EditSourceInfo() = std::move(info); }
    int GetDataSourceID() const { return SourceInfo().m_nSourceID; }
    int GetDataSourceType() const { return SourceInfo().m_nSourceType; }
    void SetDataSourceID(int id) { EditSourceInfo().m_nSourceID = id; }
    bool HasDataSource() const { return SourceInfo().m_nSourceID != 0; }
    bool IsDataSourceOfType(int type) const { return SourceInfo().m_nSourceType == type; }
    GObjectRef GetDataSourceTypeAndID() const;
    // The data source that fills this object, found under the source server; null when there
    // is none or the object with the source identifier is not a data source.
    GDataSource* GetDataSource() const;

    void ChangeOldIDToNewID(const GIDRemapPair& pair);

    // What the calculated column's source reads (all its pipes' inputs); nothing for an object
    // typed in or filled otherwise.
    std::vector<int> GetDirectInputIDs() const;
    // Visits the identifiers and, below each, the objects it is computed from (its direct
    // inputs, in their order), depth first and each identifier once: columns that read the two
    // before them reach the first ones along exponentially many paths, and a damaged document's
    // cycle ends where it comes back. An identifier is expanded after `visit` answers true for
    // it; the first false ends the walk and answers false.
    static bool VisitInputsOnce(const std::vector<int>& ids,
                                const std::function<bool(int id)>& visit);

protected:
    // The data-object elements that open a subclass's element; as plain values, without the
    // listeners and the data source.
    void WriteDataElementsToXMBL(std::ostream& out, bool asPlainValues);
    // Leaf values read as the C library's atoi and atof read them (leading blanks skipped, the
    // longest number at the start, 0 when there is none), with "." as the decimal point
    // whatever the locale, and whole numbers limited to the int range.
    static int LeafToInt(const std::string& text);
    static double LeafToDouble(const std::string& text);

private:
    // The sources whose pipes name the object hear that it goes, as its listeners do, so that no
    // source names an object that is gone.
    void TellSourceOfDeletion();

    void Initialize();
    // The record of the data source; an object typed in by hand holds none, and reads the
    // empty record.
    const GDataSourceInfo& SourceInfo() const;
    GDataSourceInfo& EditSourceInfo();

    // Made when a source is first recorded: most objects never have one, and a wide file
    // makes thousands of columns.
    std::unique_ptr<GDataSourceInfo> m_pSourceInfo;
    std::string m_Name;
    std::string m_ShortName;
    GRGBColor m_Color;
    bool m_bPrecisionDecimal = true;
    int32_t m_nPrecision = 2;
};
