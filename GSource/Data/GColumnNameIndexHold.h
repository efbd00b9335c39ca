// GColumnNameIndexHold: while it lives, the data world answers its column-name index as it was
// at the first look (GDataWorld::HoldColumnNameIndex). Only for a pass that changes no column,
// data set, name or identifier; a null world holds nothing.
#pragma once

class GDataWorld;

class GColumnNameIndexHold {
public:
    explicit GColumnNameIndexHold(GDataWorld* world);
    ~GColumnNameIndexHold();
    GColumnNameIndexHold(const GColumnNameIndexHold&) = delete;
    GColumnNameIndexHold& operator=(const GColumnNameIndexHold&) = delete;

private:
    GDataWorld* m_pWorld;
};
