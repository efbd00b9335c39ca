// GDataWorld: the single owner of all experimental data (type 4, fixed identifier 2); its
// children are the data sets. This is the data world's first form: it holds its data sets,
// empties itself on request and hands the messages it does not handle to them.
#pragma once

#include "GSource/GStdObject.h"

class GDataWorld : public GStdObject {
public:
    // Type 4 with the brain as parent; broadcasting on.
    GDataWorld();
    ~GDataWorld() override;

    // Deletes every data set.
    void DeleteAllData();

    // The base object first; when it answers 0, the data sets in order until one answers
    // non-zero.
    int32_t Message(int32_t message, void* data) override;
};
