// GTIImportTransfer: fetches the items chosen in the calculator import from the calculator source
// before anything is written to the document, so that a transfer that fails or is cancelled
// leaves nothing half made. An item the source fails to send is named in a report with the
// reason the link saw (no answer, damaged data, a failed write). A calculator that stopped
// answering is not asked for the items after it, so that the transfer ends after one time-out
// instead of one for every item. Once a wait lasts a moment, a wait box lets the user cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GDeviceIO;
struct GTICatalogNames;

class GTIImportTransfer {
public:
    // One column for the import's data set.
    struct Column {
        std::string m_Name;
        std::vector<double> m_Values;
        std::string m_Units;
    };

    explicit GTIImportTransfer(const GTICatalogNames& selection);

    // Asks the selection's source for every item in turn: the lists, the CBL data, the saved
    // experiments.
    void Run();

    // The columns of the items that came, in order.
    const std::vector<Column>& GetColumns() const { return m_Columns; }
    // Whether items were asked for and not one of them came: there is nothing to import.
    bool CameToNothing() const { return !m_Items.empty() && m_nItemsCame == 0; }
    bool WasCancelled() const { return m_bCancelled; }
    // The message naming each item that did not come, with the reason; empty when none failed.
    // Items left out because the user cancelled are not failures.
    std::string FailureReport() const;

private:
    enum class ItemKind {
        kList,
        kCBLData,
        kSavedExperiment
    };
    struct Item {
        ItemKind m_Kind;
        std::string m_AskedName;   // the name the calculator knows, folder included
        std::string m_ColumnName;  // a list's column is named without the common folder
    };
    struct Failure {
        std::string m_Name;
        int m_nReasonString;
    };

    void Fetch(const Item& item);
    void FetchList(const Item& item);
    void FetchCBLData(const Item& item);
    void FetchSavedExperiment(const Item& item);
    // Sends the item's request to the source. True when the item came; otherwise the failure is
    // noted, and the transfer stops when the link is no longer worth asking.
    bool Ask(const Item& item, int32_t message, void* request);
    GDeviceIO* Cable() const;

    int32_t m_nSourceID;
    std::vector<Item> m_Items;
    std::vector<Column> m_Columns;
    std::vector<Failure> m_Failures;
    int m_nItemsCame = 0;
    bool m_bStopped = false;
    bool m_bCancelled = false;
};
