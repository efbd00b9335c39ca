// GTICalculatorSourceCBL2: the source for the unit that answers the calculator check as model
// 0x42: a CBL 2, or the Xandel interface attached like one. It asks the unit for its status,
// lists the channels that hold data (probing each), optionally lists the experiments saved in
// the unit, and fetches channel data (in chunks of 2500 points) and saved experiments for the
// import. Every exchange is a command list followed by an answer list (GTICBLExchange.h).
//
// Status positions read: 0 the unit's version (above 6.0 names channel 11 "Dist1"), 3 the
// marker 8888, 9 the points per channel, 10 whether Time is on, 13 a state that asks for the
// status to be read again.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Sources/GTICalculatorSource.h"

struct GTIListData;
struct GTISavedExperimentRequest;

class GTICalculatorSourceCBL2 : public GTICalculatorSource {
public:
    GTICalculatorSourceCBL2();
    // Keeps the other CBL 2 source's distance naming and point count.
    explicit GTICalculatorSourceCBL2(GStdObject* source);
    GTICalculatorSourceCBL2(int32_t type, GStdObject* parent);
    ~GTICalculatorSourceCBL2() override;

    std::string GetClassName() override;
    // GSourceMsg::kTICalc_GetLIST (GTIListData*: name in, values appended): 1 when the catalog
    //   list of that name was read, -1 when its reading failed, 0 when there is none.
    // GSourceMsg::kTICalc_GetSAVEDEXP (GTISavedExperimentRequest*): the catalog experiment of
    //   that name is read into the request; 1 when there is one, else 0.
    // GSourceMsg::kDDK_DeveloperMessage2 (std::stringstream* or null): the values of the first
    //   catalog entry, one a line; 1 after a reading that succeeded, else 0.
    int32_t Message(int32_t message, void* data) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;

    // Lists the channels holding data, and with the flag the saved experiments.
    int UpdateCatalog(uint8_t scanSavedExperiments) override;
    // The status list {7} answers with; -1 unless it holds the marker 8888.
    int GetStatus(std::vector<double>* status);
    // Lists the channel when the unit has it (Time without asking); a distance channel brings
    // its velocity and acceleration.
    int AddChannelEntry(int channel);
    // Appends the entry's channel, m_nPointsToRead points, in chunks; -1 at the first chunk
    // that fails (no later chunk is asked for).
    int GetList(GTICatalogEntry entry, std::vector<double>* values) override;

    int GetExperimentCount(int* count);
    int ScanSavedExperiments();
    int GetSavedExperiment(GTICatalogEntry* entry, GTISavedExperimentRequest* request);
    // The experiment's channels, how it is read and its first stored list.
    int GetExperimentSetup(GTICatalogEntry* entry, GTISavedExperimentRequest* request);
    // One stored list per channel; the first failure ends the reading.
    int ReadStoredLists(GTISavedExperimentRequest* request);
    // Loads the experiment into the unit as its current data and reads its channels; a
    // channel that fails is left out.
    int RestoreDataSet(GTISavedExperimentRequest* request);

    std::string GetChannelName(int channel) const;
    int GetChannelNumber(const std::string& name) const;

    bool GetDist1Name() const { return m_bDist1Name != 0; }
    int32_t GetPointsToRead() const { return m_nPointsToRead; }
    void SetPointsToRead(int32_t points) { m_nPointsToRead = points; }

private:
    int32_t GetSavedExperimentMessage(GTISavedExperimentRequest* request);
    // The status again after {6, 0}, for the states that need it.
    int RefreshStatus(std::vector<double>* status, int result);
    void ListChannels(const std::vector<double>& status);
    // Takes status value 9 as the point count; false when it is no integer.
    bool TakePointsToRead(const std::vector<double>& status);
    // The command asking for points first to last of the channel; empty for an unknown channel.
    static std::vector<double> ChunkCommand(int channel, int64_t first, int64_t last);
};

// One character per code, truncated toward zero; codes outside 1 to 255 are left out. Bytes
// that are not UTF-8 are read as Windows-1252.
std::string LabelFromCodes(const std::vector<double>& codes);
