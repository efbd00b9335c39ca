// A brain whose data world holds data sets and columns built by the test, with a recording
// listener for the notices that columns broadcast.
#pragma once

#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"

// Stands in for a data set: an object of the data-set type under the data world that answers
// its name and holds data objects as children.
class DataSetStandIn : public GStdObject {
public:
    DataSetStandIn(GStdObject* parent, std::string name);
    int32_t Message(int32_t message, void* data) override;
    std::string m_Name;
};

class ColumnWorldFixture : public CoreFixture {
protected:
    void SetUp() override;

    GStdObject* DataWorld() const;
    // A data set appended to the data world.
    DataSetStandIn* AddDataSet(const std::string& name);
    // A column made with its type and the set as parent, named and appended to the set.
    GColumn* AddColumn(GStdObject* set, const std::string& name);
    // A column holding the values, appended to the set.
    GColumn* AddColumn(GStdObject* set, const std::string& name, const std::vector<double>& values);
    // A recording object, kept with the temporary objects, that listens to the object.
    RecordingObject* ListenTo(GStdObject* object);

    // The data-object notices (kDataObjectChangedData and its kin) the listener received.
    static std::vector<int32_t> DataNotices(const RecordingObject* listener);
};
