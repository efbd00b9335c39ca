// GDataObjectNames: the names held by the objects of one holder, as a function model asks its
// data set for a name that no other object there has. The data set implements it; the model
// finds it as its parent and never needs the data set's class. By default every name is free.
#pragma once

#include <string>

class GDataObjectNames {
public:
    virtual ~GDataObjectNames() = default;
    // The name when no object of the holder has it, else its first free numbered form.
    virtual std::string MakeUniqueDataObjectName(std::string name);
};
