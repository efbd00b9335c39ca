/*
 * Moves preferences between the record and the store, one text per key. A key indexes kKeys for
 * its stored name and value kind, and FieldOf gives the address of its field. That address has no
 * type, so ReadPreference and GetPreferenceValueText cast it by the kind (the calculator model by
 * its key), and the table and the record must agree. Reading leaves a field alone when no text is
 * stored, so the starting record supplies the defaults.
 */
#include "GSource/Core/GPreferences.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "Platform/PreferenceStore.h"
#include "Resources/StringIDs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <list>
#include <vector>

namespace {

constexpr const char* kSourceName = "GSource/GPreferences";
// Part of the path values are stored under; with another name here, values already stored would no
// longer be found.
constexpr const char* kMakerKeyName = "Quorvane";

// The name is the value's name in the store, so renaming one leaves the text saved under the old
// name unread. The kind must fit the type of the field that FieldOf gives for the same index.
struct KeyInfo {
    const char* name;
    int kind;
};

// Indexed by GPreferenceKey.
constexpr std::array<KeyInfo, GPreferenceKey::kCount> kKeys = {{
    {"LargeText", GPreferenceValueKind::kFlag},
    {"ThickGraphLines", GPreferenceValueKind::kFlag},
    {"SimplifiedMenus", GPreferenceValueKind::kFlag},
    {"AllowAutomaticCurveFit", GPreferenceValueKind::kFlag},
    {"DefaultFitPrecision", GPreferenceValueKind::kInteger},
    {"DefaultFitPrecisionDecimal", GPreferenceValueKind::kFlag},
    {"ShowTipsAtStartup", GPreferenceValueKind::kFlag},
    {"TipToShow", GPreferenceValueKind::kInteger},
    {"UndoLevels", GPreferenceValueKind::kInteger},
    {"NewDataSetTemplate", GPreferenceValueKind::kFlag},
    {"StartupFile", GPreferenceValueKind::kFlag},
    {"StartupFileRef", GPreferenceValueKind::kFileRef},
    {"StartupFileReadOnly", GPreferenceValueKind::kFlag},
    {"StartupFileForFileNew", GPreferenceValueKind::kFlag},
    {"DefaultFolderRef", GPreferenceValueKind::kFileRef},
    {"ShowFooter", GPreferenceValueKind::kFlag},
    {"FooterName", GPreferenceValueKind::kText},
    {"FooterComment", GPreferenceValueKind::kText},
    {"ShowFooterDate", GPreferenceValueKind::kFlag},
    {"ShowFooterPageTitle", GPreferenceValueKind::kFlag},
    {"ShowFooterPageNumber", GPreferenceValueKind::kFlag},
    {"TIModel", GPreferenceValueKind::kCharacter},
    {"TIPortName", GPreferenceValueKind::kText},
    {"TILinkType", GPreferenceValueKind::kLinkType},
    {"TIScanForExperiments", GPreferenceValueKind::kFlag},
    {"MoveTableSelectionDown", GPreferenceValueKind::kFlag},
}};

bool IsKey(int key) { return key >= 0 && key < GPreferenceKey::kCount; }

bool IsIntegerKind(int kind)
{
    // Only 1 (kInteger) and 17 (kLinkType) have names and occur in kKeys; the other numbers are
    // read in the same way.
    switch (kind) {
    case 1:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 15:
    case 16:
    case 17: return true;
    default: return false;
    }
}

// Limits instead of wrapping: where long has 64 bits, 3000000000 becomes 2147483647 and not a
// negative number.
std::int32_t ToInt32(long value)
{
    return static_cast<std::int32_t>(std::clamp<long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The field of the record that a key's value goes into.
void* FieldOf(GApplicationPreferences& record, int key)
{
    // Keys 15 to 20 live in this nested record, the others directly in the preferences.
    GFooterOptions& footer = record.FooterOptions;
    switch (key) {
    case GPreferenceKey::kLargeText: return &record.LargeText;
    case GPreferenceKey::kThickGraphLines: return &record.ThickGraphLines;
    case GPreferenceKey::kSimplifiedMenus: return &record.SimplifiedMenus;
    case GPreferenceKey::kAllowAutomaticCurveFit: return &record.AllowAutomaticCurveFit;
    case GPreferenceKey::kDefaultFitPrecision: return &record.DefaultFitPrecision;
    case GPreferenceKey::kDefaultFitPrecisionDecimal: return &record.DefaultFitPrecisionDecimal;
    case GPreferenceKey::kShowTipsAtStartup: return &record.ShowTipsAtStartup;
    case GPreferenceKey::kTipToShow: return &record.TipToShow;
    case GPreferenceKey::kUndoLevels: return &record.UndoLevels;
    case GPreferenceKey::kNewDataSetTemplate: return &record.NewDataSetTemplate;
    case GPreferenceKey::kStartupFile: return &record.StartupFile;
    case GPreferenceKey::kStartupFileRef: return &record.StartupFileRef;
    case GPreferenceKey::kStartupFileReadOnly: return &record.StartupFileReadOnly;
    case GPreferenceKey::kStartupFileForFileNew: return &record.StartupFileForFileNew;
    case GPreferenceKey::kDefaultFolderRef: return &record.DefaultFolderRef;
    case GPreferenceKey::kShowFooter: return &footer.ShowFooter;
    case GPreferenceKey::kFooterName: return &footer.FooterName;
    case GPreferenceKey::kFooterComment: return &footer.FooterComment;
    case GPreferenceKey::kShowFooterDate: return &footer.ShowFooterDate;
    case GPreferenceKey::kShowFooterPageTitle: return &footer.ShowFooterPageTitle;
    case GPreferenceKey::kShowFooterPageNumber: return &footer.ShowFooterPageNumber;
    case GPreferenceKey::kTIModel: return &record.TIModel;
    case GPreferenceKey::kTIPortName: return &record.TIPortName;
    case GPreferenceKey::kTILinkType: return &record.TILinkType;
    case GPreferenceKey::kTIScanForExperiments: return &record.TIScanForExperiments;
    case GPreferenceKey::kMoveTableSelectionDown: return &record.MoveTableSelectionDown;
    // Null makes ReadPreference return at once and GetPreferenceValueText answer an empty text, so
    // a new key needs a case here as well as a row in kKeys.
    default: return nullptr;
    }
}

// A false flag needs a text of its own: "0" is found on reading and overrides a true default,
// while an empty text would count as absent.
std::string FlagText(bool flag) { return flag ? "1" : "0"; }

}  // namespace

std::string GetPreferenceKeyName(int key) { return IsKey(key) ? kKeys[key].name : std::string(); }

int GetPreferenceValueKind(int key) { return IsKey(key) ? kKeys[key].kind : -1; }

std::string GetPreferenceKeyPath(int section)
{
    const bool known =
        section == GPreferenceSection::kApplication || section == GPreferenceSection::kPageSetup;
    if (!AssertCheck(known, kSourceName, __LINE__))
        return {};
    // The product name and versions come from the string table, so changing one of those strings
    // moves the path, and values under the earlier path are not read.
    return std::string("Software/") + kMakerKeyName + "/" +
           LoadResourceString(GStringID::kProductName) + " " +
           LoadResourceString(GStringID::kVersion) + "/" +
           LoadResourceString(GStringID::kVersionKey) +
           (section == GPreferenceSection::kPageSetup ? "/PageSetup" : "/Application");
}

bool OSReadPreference(std::string* out, int section, const std::string& name)
{
    if (out == nullptr)
        return false;
    const std::string path = GetPreferenceKeyPath(section);
    Platform::PreferenceStore& store = Platform::GetPreferenceStore();
    // An empty stored text counts as absent, in either scope.
    for (Platform::PreferenceScope scope :
         {Platform::PreferenceScope::CurrentUser, Platform::PreferenceScope::DefaultUser}) {
        // The first scope with a non-empty text wins: an empty text for the current user and "5"
        // for the default user gives "5".
        std::optional<std::string> text = store.ReadValue(scope, path, name);
        if (text && !text->empty()) {
            *out = std::move(*text);
            return true;
        }
    }
    // The caller's string has not been touched at this point.
    return false;
}

bool OSReadFileRefPreference(int section, const std::string& name, GFileRef& ref)
{
    // Read into a local first, so that a missing text leaves the reference as it was.
    std::string path;
    if (!OSReadPreference(&path, section, name))
        return false;
    ref.SetPath(path);
    ref.SetIsFolder(false);
    return true;
}

// An empty value is stored too, but reading takes it as absent and goes on to the default user's
// text, then to the value the field already had. Without a NUL, find gives npos and substr keeps
// the whole text.
void OSWritePreference(int section, const std::string& name, const std::string& value)
{
    // A stored text ends at its first NUL, so a calculator model 0 is stored as an empty text.
    Platform::GetPreferenceStore().WriteValue(GetPreferenceKeyPath(section), name,
                                              value.substr(0, value.find('\0')));
}

void ReadPreference(int section, const std::string& name, void* field, int kind)
{
    if (field == nullptr)
        return;
    // Handled before the common look-up because OSReadFileRefPreference does its own.
    if (kind == GPreferenceValueKind::kFileRef) {
        OSReadFileRefPreference(section, name, *static_cast<GFileRef*>(field));
        return;
    }
    std::string text;
    if (!OSReadPreference(&text, section, name))
        return;
    if (IsIntegerKind(kind)) {
        *static_cast<std::int32_t*>(field) = ToInt32(TextToLong(text, 0));
        return;
    }
    switch (kind) {
    // Any text other than "1" gives false, "true" and "01" included.
    case GPreferenceValueKind::kFlag: *static_cast<bool*>(field) = text == "1"; break;
    case GPreferenceValueKind::kDouble: *static_cast<double*>(field) = TextToDouble(text); break;
    case GPreferenceValueKind::kText: *static_cast<std::string*>(field) = text; break;
    // There is a first character to take, since OSReadPreference answers true only for a non-empty
    // text.
    case GPreferenceValueKind::kCharacter:
        *static_cast<std::uint8_t*>(field) = static_cast<std::uint8_t>(text[0]);
        break;
    case GPreferenceValueKind::kColor: *static_cast<GRGBColor*>(field) = StringToColor(text); break;
    case GPreferenceValueKind::kIntVector:
        *static_cast<std::vector<int>*>(field) = TextToIntVector(text);
        break;
    case GPreferenceValueKind::kIntList:
        *static_cast<std::list<int>*>(field) = TextToIntList(text);
        break;
    // A kind without a reader, such as 7, fails the check and leaves the field unchanged.
    default: AssertCheck(false, kSourceName, __LINE__); break;
    }
}

std::string GetPreferenceValueText(const GApplicationPreferences& record, int key)
{
    // FieldOf serves reading and writing alike and so takes a changeable record; here the field is
    // only read, which is why the const can be cast away.
    void* field = FieldOf(const_cast<GApplicationPreferences&>(record), key);
    if (field == nullptr)
        return {};
    // The model is a single byte and kCharacter has no case below; the default would read it as a
    // 32-bit integer, past the end of the field.
    if (key == GPreferenceKey::kTIModel)
        return std::string(1, static_cast<char>(record.TIModel));
    switch (GetPreferenceValueKind(key)) {
    case GPreferenceValueKind::kFlag: return FlagText(*static_cast<const bool*>(field));
    case GPreferenceValueKind::kFileRef: return static_cast<const GFileRef*>(field)->GetPath();
    case GPreferenceValueKind::kText: return *static_cast<const std::string*>(field);
    // Of the kinds in kKeys only kInteger and kLinkType arrive here, both 32-bit; a key of another
    // kind, such as kDouble, would need its own case.
    default: return IntToString(*static_cast<const std::int32_t*>(field));
    }
}

GApplicationPreferences ReadAllPreferences(const GApplicationPreferences& start)
{
    GApplicationPreferences record = start;
    auto read = [&record](int key) {
        ReadPreference(GPreferenceSection::kApplication, GetPreferenceKeyName(key),
                       FieldOf(record, key), GetPreferenceValueKind(key));
    };
    // The two loops and the single read between them cover 15, 1 and 10 keys, which is all 26.
    // They rely on the key numbers being consecutive; a key added after 25 would be written by
    // WriteAllPreferences but not read here.
    for (int key = GPreferenceKey::kLargeText; key <= GPreferenceKey::kDefaultFolderRef; ++key)
        read(key);
    read(GPreferenceKey::kMoveTableSelectionDown);
    for (int key = GPreferenceKey::kShowFooter; key <= GPreferenceKey::kTIScanForExperiments; ++key)
        read(key);
    // A file that is there but not a file of preferences is named; its values are the defaults.
    for (const std::string& file : Platform::GetPreferenceStore().RefusedFiles())
        MessageBoxOK(ReplaceAll(LoadResourceString(GStringID::kNotAPreferencesFile), "%s", file));
    return record;
}

void WriteAllPreferences(const GApplicationPreferences* record)
{
    if (record == nullptr)
        return;
    // Values equal to the defaults are written too, so afterwards the current user's non-empty
    // texts hide those of the default user.
    for (int key = 0; key < GPreferenceKey::kCount; ++key)
        OSWritePreference(GPreferenceSection::kApplication, GetPreferenceKeyName(key),
                          GetPreferenceValueText(*record, key));
}

GApplicationPreferences& GetDefaultPreferences()
{
    // Made on the first call and handed out by reference, so a change by one caller is seen by
    // all.
    static GApplicationPreferences defaults;
    return defaults;
}
