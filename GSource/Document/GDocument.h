// GDocument: the document manager (type 3, fixed identifier 3). It owns the pages and knows
// the current page and whether the document has unsaved changes. This is the document's first
// form: pages, dirty flag, names and the queries the core relies on.
#pragma once

#include <string>

#include "GSource/Core/GStdUndoObject.h"

class GPage;
struct GFileSettings;

class GDocument : public GStdUndoObject {
public:
    // An unfilled snapshot copy (Clone).
    GDocument();
    // With makeFirstPage, the document also creates its first page and makes it current.
    explicit GDocument(bool makeFirstPage);
    ~GDocument() override;

    GStdObject* Clone() override;

    void SetDirty(bool dirty) { m_bDirty = dirty; }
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
    std::string GetUserFileName() const { return m_UserFileName; }
    void SetUserFileName(const std::string& name) { m_UserFileName = name; }
    std::string GetFileIDString() const { return m_FileIDString; }
    void SetFileIDString(const std::string& text) { m_FileIDString = text; }
    bool GetAutoscaleFromZero() const { return m_bAutoscaleFromZero; }
    void SetAutoscaleFromZero(bool fromZero) { m_bAutoscaleFromZero = fromZero; }
    // Creates a new empty page as the last child and makes it the current page.
    void AddFirstPage();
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

    // Dirty-flag messages (15 answers 1 when dirty), the object factory (36), the current-page
    // queries
    // (GPageMsg::kGetCurrentPageStdObjectPtr fills a GStdObject*, kGetCurrentPageID answers
    // its identifier); other messages go to the undoable base, then (except Undo and Redo) to
    // the pages.
    int32_t Message(int32_t message, void* data) override;
    // A DataSet element: a new data set reads it and the data world adopts it (its name made
    // unique). Other elements go to the base.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

private:
    void ReadDataSetElement(GFileIO& reader);

    bool m_bDirty = false;
    int32_t m_nCurrentPageID = 0;
    int m_nPageView = 0;
    bool m_bPortrait = true;
    bool m_bFitObjectsToPage = false;
    std::string m_UserFileName;
    std::string m_FileIDString;
    bool m_bAutoscaleFromZero = false;
};
