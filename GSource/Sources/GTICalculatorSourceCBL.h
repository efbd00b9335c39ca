// GTICalculatorSourceCBL: the source for a CBL data-collection unit (model 0x10). It asks the
// unit for its status, lists the time channel and the active input channels 1 to 3 as catalog
// lists, and fetches one channel's data for the import. Every exchange is a command list
// followed by an answer list (GTICBLExchange.h).
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Sources/GTICalculatorSource.h"

struct GTIListData;

class GTICalculatorSourceCBL : public GTICalculatorSource {
public:
    GTICalculatorSourceCBL();
    explicit GTICalculatorSourceCBL(GStdObject* source);
    GTICalculatorSourceCBL(int32_t type, GStdObject* parent);
    ~GTICalculatorSourceCBL() override;

    std::string GetClassName() override;
    // GSourceMsg::kTICalc_GetLIST (GTIListData*: name in, values appended): 1 when the catalog
    //   list of that name was read, -1 when its reading failed, 0 when there is none.
    // GSourceMsg::kDDK_DeveloperMessage2 (std::stringstream* or null): the values of the first
    //   catalog entry, one a line; 1 after a reading that succeeded, else 0.
    int32_t Message(int32_t message, void* data) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;

    // Lists Time (when the unit's time channel is on) and the active channels 1 to 3. The flag
    // is not used.
    int UpdateCatalog(uint8_t flag) override;
    // The status list {7} answers with.
    int GetStatus(std::vector<double>* status);
    int AddChannelEntry(int channel);
    // Appends the values of the entry's channel; -1 for a channel the unit cannot send.
    int GetList(GTICatalogEntry entry, std::vector<double>* values) override;

    std::string GetChannelName(int channel) const;
    int GetChannelNumber(const std::string& name) const;

private:
};
