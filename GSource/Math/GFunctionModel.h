// GFunctionModel: the curve-fit function model, a data object (type 36) that a data set holds
// beside its columns. This first form carries what the data world needs of it: construction,
// copies and undo snapshots, its model kind and short type name, and its FunctionModel
// element; the formulas, coefficients and evaluation join it with the curve fits.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "GSource/Data/GData.h"

class GFunctionModel : public GData {
public:
    // The model kinds 0 to 16 are built in; every other value, -1 (not yet set) included, has
    // the short type name " (Calculated)".
    static constexpr int32_t kModelTypeUnset = -1;

    // A model with the model defaults and no parent.
    GFunctionModel();
    // The model defaults, then a copy of the given object.
    explicit GFunctionModel(GStdObject* source);
    // An unnamed model with its defaults and the given parent; not attached to it.
    GFunctionModel(int type, GStdObject* parent);
    ~GFunctionModel() override;

    // Copies the model's own fields; the data-object part is copied by GData.
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    // GTempMsg::kWriteToXMBLStream (data: std::ostream*) writes the FunctionModel element;
    // every other message goes to the data-object base.
    int32_t Message(int32_t message, void* data) override;
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    std::string GetInfoString() override;

    int32_t GetModelType() const { return m_nModelType; }
    void SetModelType(int32_t type) { m_nModelType = type; }
    // The model's y at x; NaN while the model has no formula.
    double Evaluate(double x) const;
    // "Propor.", "Linear", ... for the kinds 0 to 16; " (Calculated)" for any other kind.
    std::string GetShortTypeName() const;

    static void DeleteUndoData(GUndoObject* record);

private:
    void InitDefaults();

    int32_t m_nModelType = kModelTypeUnset;
};
