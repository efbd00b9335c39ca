// What a curve-fit result box tells the page about its function model: the model's identifier,
// so that a fragment of the box can carry the model with it.
#pragma once

#include <cstdint>

class GUIFitFunctionHolder {
public:
    virtual ~GUIFitFunctionHolder() = default;
    // The identifier of the box's function model; 0 for none.
    virtual int32_t GetFunctionID() const = 0;
    // Whether the box holds a linear fit rather than a curve fit.
    virtual bool IsLinearFit() const { return false; }
};
