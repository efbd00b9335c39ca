// GDocument: the document manager (type 3, fixed identifier 3). It owns the pages and knows
// the current page and whether the document has unsaved changes. This is the document's first
// form: pages, dirty flag, names and the queries the core relies on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataFragmentDocument.h"
#include "Platform/RegularFile.h"

class GPage;
namespace Platform {
class Canvas;
}
struct GAddNewPageOptions;
struct GFileSettings;

struct GTextFileInput;

class GDocument : public GStdUndoObject, public GDataFragmentDocument {
public:
    // The point counts that the derivative and smoothing built-ins and the file settings offer.
    static constexpr std::array<int32_t, 13> kPointCountChoices = {3,  5,  7,  9,  11, 15, 21,
                                                                   29, 39, 51, 65, 81, 97};
    // The choice nearest to the count, the smaller one on a tie.
    static int32_t NearestPointCountChoice(long count);

    // An unfilled snapshot copy (Clone).
    GDocument();
    // With makeFirstPage, the document also creates its first page and makes it current.
    explicit GDocument(bool makeFirstPage);
    ~GDocument() override;

    GStdObject* Clone() override;
    // The base dump and the orientation; the pages dump themselves after it.
    void DebugTrace() override;
    // The settings of another document and its current page's position; never the file.
    void CopyFrom(GStdObject* source) override;
    // Clones of the pages, then the settings.
    void CopyInto(GStdObject* target) override;
    // The pages follow the snapshot's and the settings are taken, but not the dirty flag or the
    // file name; calculated columns are told when the file settings changed.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    // 3 (the current page's index only) for Go to Page, else a whole-document snapshot.
    int32_t GetUndoKind(int32_t message) override;
    GUndoObject MakeUndoRecord(int32_t kind) override;
    void RestoreUndoRecord(GUndoObject record) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoRecordData(GUndoObject* record);

    // ---- Pages (GDocumentPages.cpp) ----
    int32_t GetNumPages() const;
    // Page n (from 0); page 0 when n is out of range; null without pages.
    GPage* GetPage(int32_t n) const;
    int32_t GetCurrentPageIndex();
    int32_t GetCurrentPageID();
    // "Page 3" for an untitled third page, "1: Results" for a titled first one.
    std::string GetPageTitle(int32_t n) const;
    // Page n becomes current; with activate the old page is hidden, the new one shown, and a
    // running page command records the index for undo.
    void SetCurrentPage(int32_t n, bool activate);
    // The file-settings dialog; its values are stored as one undoable step.
    void EditFileSettings();
    // The Add Page dialog, then a new current page before or after the current one, blank,
    // with a new data set and its graph and table, or with copies of the current page's
    // objects; one undoable step.
    void NewPage();
    // The current page deleted as one undoable step; with a single page only a beep.
    void DeletePage();

    // Every page on the printer (the print dialog first when asked), large text off meanwhile;
    // the current page is current again afterwards.
    void Print(bool withDialog);
    // The data tables selected on the current page, or all of its tables when none is.
    void PrintDataTables();
    // The graphs selected on the current page, or all of them, each on a sheet of its own; a
    // graph in a group brings the group.
    void PrintGraphs();
    // The footer preferences in their dialog; on OK stored and written, the page re-laid out
    // when the footer was switched.
    void EditPrintOptions();

    // Stores the flag and shows it in the frame's caption.
    void SetDirty(bool dirty);
    bool IsDirty() const { return m_bDirty; }
    // The current page; null when the document has none.
    GPage* GetCurrentPage();
    int GetPageView() const { return m_nPageView; }
    // Stores the page-view mode (the main-window object applies it).
    void SetPageView(int mode) { m_nPageView = mode; }
    bool IsPortrait() const { return m_bPortrait; }
    void SetPortrait(bool portrait) { m_bPortrait = portrait; }
    // Set while a page-view change is to resize objects that do not fit the new pages.
    bool GetFitObjectsToPage() const { return m_bFitObjectsToPage; }
    void SetFitObjectsToPage(bool fit) { m_bFitObjectsToPage = fit; }
    // Whether the user has let objects be resized to fit the pages of another view. The
    // layout toggle then resizes them without asking again, also in the document File New
    // makes (its content is the program's own); opening a file asks afresh.
    bool GetViewResizeAccepted() const { return m_bViewResizeAccepted; }
    void SetViewResizeAccepted(bool accepted) { m_bViewResizeAccepted = accepted; }
    // A data table read while its cell was being edited: the edit is resumed once the file
    // is open. Open starts with none (table 0).
    void SetPendingTableEdit(int32_t tableID, int32_t row, int32_t columnID)
    {
        m_PendingTableEdit = {tableID, row, columnID};
    }
    // The pending cell edit opened again on its table, made the current page's sub-target
    // (Open calls it once the file is read).
    void ResumePendingTableEdit();
    std::string GetUserFileName() const { return m_UserFileName; }
    // Stores the name, shows it in the caption and enters it in the recent-file list.
    void SetUserFileName(const std::string& name);
    std::string GetFileIDString() const override { return m_FileIDString; }
    bool RefusesDataFragment(const std::string& text) const override;
    void SetFileIDString(const std::string& text) { m_FileIDString = text; }
    bool GetAutoscaleFromZero() const { return m_bAutoscaleFromZero; }
    void SetAutoscaleFromZero(bool fromZero) { m_bAutoscaleFromZero = fromZero; }
    bool GetRadians() const { return m_bRadians; }
    void SetRadians(bool radians) { m_bRadians = radians; }
    int32_t GetNumDerivativePoints() const { return m_nNumDerivativePoints; }
    void SetNumDerivativePoints(int32_t points) { m_nNumDerivativePoints = points; }
    int32_t GetNumSmoothingPoints() const { return m_nNumSmoothingPoints; }
    void SetNumSmoothingPoints(int32_t points) { m_nNumSmoothingPoints = points; }
    int32_t GetMathType() const { return m_nMathType; }
    void SetMathType(int32_t type) { m_nMathType = type; }
    bool GetAllowOptionsDialogs() const { return m_bAllowOptionsDialogs; }
    void SetAllowOptionsDialogs(bool allow) { m_bAllowOptionsDialogs = allow; }
    bool GetAllowAutoCurveFit() const { return m_bAllowAutoCurveFit; }
    void SetAllowAutoCurveFit(bool allow) { m_bAllowAutoCurveFit = allow; }
    std::vector<std::string> GetCustomCurveFits() const { return m_CustomCurveFits; }
    void SetCustomCurveFits(const std::vector<std::string>& fits) { m_CustomCurveFits = fits; }
    std::string GetCreationDateTime() const { return m_CreationDateTime; }
    void SetCreationDateTime(const std::string& text) { m_CreationDateTime = text; }
    GDataBrowserState GetDataBrowserState() const { return m_DataBrowserState; }
    bool GetDataBrowserVisibleAsRead() const { return m_bDataBrowserVisibleAsRead; }
    int32_t GetPageViewAsRead() const { return m_nPageViewAsRead; }
    void SetPageViewAsRead(int32_t view) { m_nPageViewAsRead = view; }
    GDoubleRect GetPageBoundsAsRead() const { return m_PageBoundsAsRead; }
    void SetPageBoundsAsRead(const GDoubleRect& bounds) { m_PageBoundsAsRead = bounds; }
    int32_t GetCreatorOSAsRead() const { return m_nCreatorOSAsRead; }
    // A new empty page appended and made current at index 0, sized for the page view (the
    // printer page, else the paper's page of GetPaperPageBounds) and shown.
    void CreateFirstPage();
    // The 1-based position of the page among the pages; one past the last when none has the
    // identifier.
    int GetPageNumber(int32_t pageID) const;

    // The object factory of the types 38 to 52 (data: GAllocateStdObjectRequest): mode 0 a
    // default object of the type, 1 a copy of the given object, 2 one of the type with the
    // given object as parent. 1 when made (in the request's result), -1 when nothing was made:
    // a null request, another mode or type, a type without a class, a copy of an object not of
    // the type's class, or a failed allocation.
    static int32_t AllocateStdObject(void* data);

    // Runs the file-settings dialog on a copy of the settings; on OK they take the edited
    // values and the answer is true.
    bool OSEditFileSettings(GFileSettings& settings);
    // The print job: page 1 to the last on the printer, each drawn as the current page.
    void OSPrint(bool withDialog);
    // Page index drawn on the sheet as the current page; false without a sheet or page.
    bool PrintPageOnSheet(int32_t index, Platform::Canvas* sheet);
    // The caption: the document's title, "*" when dirty, a blank and the product name.
    void OSSetWindowTitle(bool dirty);
    // The title follows the name ("Untitled" for none), which enters the recent-file list.
    void OSSetDocumentTitle(const std::string& name);

    // Dirty-flag messages (15 answers -1 when dirty), the object factory (36), the file, page
    // and printing commands, the current-page queries (GPageMsg::kGetCurrentPageStdObjectPtr
    // fills a GStdObject*, kGetCurrentPageID an int32_t with its identifier); graph and page
    // commands go to the current page alone; other messages go to the undoable base, then
    // (except Undo and Redo) to the pages.
    int32_t Message(int32_t message, void* data) override;
    // Graph and page commands act on the current page alone; -2 when there is none.
    int32_t ForwardToCurrentPage(int32_t message, void* data);
    // ---- Files (GDocumentFiles.cpp) ----
    GFileRef& GetFileRef() { return m_FileRef; }
    // The file name of the file reference; "Untitled.qz3" for none or a template.
    std::string GetDisplayFileName() const;
    // Writes the document to its file without risking the file already there; the dirty flag
    // is cleared, and the undo history learns that the document is saved as it stands, only
    // when every byte was written. A file that cannot be made leads to Save
    // As; a failure while writing is shown with the system's reason. True when saved.
    bool Save();
    // The save chooser, then a save to the chosen file (the chooser again while the chosen
    // file cannot be made); the document takes the file's name only when saved there. False
    // when cancelled or not saved.
    bool SaveAs();
    // True when the document may be closed: clean, No, or Yes with a save that succeeded.
    bool AskToSaveChanges();
    // Reads the file of the reference (the open chooser first when it has no path) in place of
    // the present document, after the question whether to save its changes. True only when a
    // document was read or a text file imported in its place: false after Cancel, a save
    // that failed, a declined or failed import and a file that could not be read.
    bool Open(GFileRef* ref, bool atStartup);

    // The Document element: the settings, then the pages, the data sets and the source server.
    void WriteToXMBL(std::ostream& out) override;
    // The element loop, then every page and object updates its window-side data.
    void ReadFromXMBL(GFileIO& reader) override;
    // One element of the Document element (GDocumentStream.cpp); elements it does not know go
    // to the base.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

private:
    enum class WriteOutcome { kWritten, kNotWritable, kFailed };
    // Writes the document, carrying the user file name given, to the path without risking the
    // file already there; a failure is shown (kNotWritable: no file can be made there).
    WriteOutcome WriteDocumentFile(const std::string& path, std::string userFileName);
    void InsertNewPage(const GAddNewPageOptions& options, GPage* current, int32_t index);
    // Save or Save As as the name asks; true when the document is clean afterwards.
    bool SaveBeforeGoingOn();
    // Steps of Open: the file opened for reading (false, after telling why, when the path names
    // no regular file or the system would not open it; silently when there is no such file);
    // its whole text, read up to the size it had when opened (false, after telling why, when
    // it cannot be read or there is no room for it); then the text of a whole document read in
    // place of the present one, true when it held a page.
    static bool OpenFileToRead(const std::string& path, Platform::RegularFile* file);
    static bool ReadOpenedFile(const std::string& path, Platform::RegularFile* file,
                               std::string* text);
    // `cellNumbers`: cell values of the stream converted ahead (GFileIO::SetReadAheadNumbers).
    // A file that is not taken (found damaged once read, no memory to read it, a failure on
    // the way) leaves the document on screen, and the user was told why. `imported` becomes
    // true when a file without a page was imported as text instead.
    bool ReadDocumentFile(std::istream& in, GFileRef& ref, bool atStartup,
                          GFileIO::ReadAheadNumbers* cellNumbers, bool* imported);
    // The part of ReadDocumentFile that replaces the present content; may throw std::bad_alloc.
    void ReplaceWithDocumentFile(std::istream& in, GFileIO::ReadAheadNumbers* cellNumbers);
    void FinishOpen(GFileRef& ref);
    // True when the file was imported as text.
    bool OfferTextImport(GFileRef& ref, bool atStartup);
    // The file, already open, imported into a new document once it is found to hold tables,
    // so a file that cannot be imported changes nothing. True when imported.
    bool ImportAsText(Platform::RegularFile file, const std::string& path, bool atStartup);
    bool ImportTextFile(GTextFileInput& input);
    void ReadDataSetElement(GFileIO& reader);
    void ReadPageElement(GFileIO& reader);
    void ReadSourceServerElement(GFileIO& reader);
    // A custom fit read from a file: kept when it passes the checks of a typed one, otherwise
    // noted for ReportDroppedCustomCurveFits, which shows them once the file is read.
    void ReadCustomCurveFit(const std::string& fit);
    void ReportDroppedCustomCurveFits();
    // The settings' elements; false for any other tag.
    bool ReadSettingElement(GFileIO& reader, int32_t tag);

    bool m_bDirty = false;
    int32_t m_nCurrentPageID = 0;
    int m_nPageView = 0;
    bool m_bPortrait = false;  // documents print landscape unless saved otherwise
    bool m_bFitObjectsToPage = false;
    bool m_bViewResizeAccepted = false;
    std::string m_UserFileName;
    std::string m_FileIDString;
    bool m_bAutoscaleFromZero = false;
    GFileRef m_FileRef;
    std::string m_CreationDateTime;
    bool m_bRadians = true;
    int32_t m_nNumDerivativePoints = kPointCountChoices[0];
    int32_t m_nNumSmoothingPoints = kPointCountChoices[1];
    int32_t m_nMathType = 0;
    bool m_bAllowOptionsDialogs = true;
    bool m_bAllowAutoCurveFit = true;
    std::vector<std::string> m_CustomCurveFits;
    std::vector<std::string> m_DroppedCustomCurveFits;  // each with the reason, while reading
    GDataBrowserState m_DataBrowserState;
    bool m_bDataBrowserVisibleAsRead = false;
    int32_t m_nPageViewAsRead = 0;
    GDoubleRect m_PageBoundsAsRead;
    struct PendingTableEdit {
        int32_t tableID = 0;
        int32_t row = -1;
        int32_t columnID = 0;
    };
    PendingTableEdit m_PendingTableEdit;
    int32_t m_nCreatorOSAsRead = -1;
};

// The current page of the brain's document; null without a brain, a document or a page.
GPage* GetCurrentDocumentPage();
