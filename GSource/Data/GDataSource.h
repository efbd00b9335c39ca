// GDataSource: the base of every object that fills data objects with values: the filter and
// calculated-column sources that compute columns from other columns, the text importer, the
// calculator and device sources and the interface source. Sources are children of the source
// server, which makes, keeps and writes them.
//
// The base fixes how the rest of the system drives any source: generate, stop, configure
// (with or without asking the user), configure-and-generate, import from a stream, tell where
// the data come from, describe itself in a GDataSourceInfo record, and send a message to the
// objects it fills (here: its listeners). Concrete sources override what they need; the base
// leaves the undo-data deleter to them, so it is abstract.
#pragma once

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <string>

#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Data/GDataSourceInfo.h"

struct GCalcColumnDialogData;

class GDataSource : public GStdUndoObject {
public:
    // Each constructor sets the creation time to now, the copying one too.
    GDataSource();
    explicit GDataSource(GStdObject* source);
    GDataSource(int32_t type, GStdObject* parent);
    ~GDataSource() override;

    // The base part, then the creation time of another data source.
    void CopyFrom(GStdObject* source) override;
    // Sources other than the filter sources take no part in snapshots.
    bool IsCloneable() override;
    int32_t Message(int32_t message, void* data) override;

    // ---- What a concrete source overrides ----
    // Sends the message to the objects the source fills: here its listeners. Answers 0.
    virtual int32_t SendToOutputs(int32_t message, void* data);
    // Fills the outputs; false here.
    virtual bool GenerateData(void* data);
    virtual void StopGeneratingData();
    // Configures without asking the user; true here.
    virtual bool Configure(void* data);
    // Configures through a dialog; true here.
    virtual bool UserConfigure(void* data);
    // UserConfigure, and when that answers true, GenerateData without data.
    virtual bool UserGenerateData(void* data);
    // Reads the data from a stream (the text importer); false here.
    virtual bool ImportFromStream(std::istream& stream);
    // Where the data come from; empty here.
    virtual std::string GetLocatorString();
    // The record that describes this source to the data it fills; the time stamp is now.
    virtual GDataSourceInfo GetDataSourceInfo();

    std::time_t GetCreationTime() const { return m_CreationTime; }

    // The calculated-column dialog, captioned "Column Options" when existing columns are
    // edited and "New Calculated Column" otherwise; on OK the record takes the edited copy.
    static bool OSEditCalculatedColumn(GCalcColumnDialogData* record);

private:
    std::time_t m_CreationTime = 0;
};
