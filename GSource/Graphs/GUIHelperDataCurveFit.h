// GUIHelperDataCurveFit: the curve-fit result box (type 45). It fits a model to a range of one
// trace of its graph and shows the result; its model lives in the data world's hidden data set
// of fit models and is drawn as a trace of the graph. This form holds what the graph's Curve Fit
// command uses: the model, the column of fitted values, whether the fit is valid, and the
// dialog that makes the box.
#pragma once

#include <cstdint>

#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/PageObjects/GUIFitFunctionHolder.h"

class GFunctionModel;
struct GCurveFitDialogData;

class GUIHelperDataCurveFit : public GUIHelperData, public GUIFitFunctionHolder {
public:
    GUIHelperDataCurveFit();
    GUIHelperDataCurveFit(int32_t type, GStdObject* parent);
    explicit GUIHelperDataCurveFit(GStdObject* source);

    void CopyFrom(GStdObject* source) override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    GStdObject* Clone() override { return CloneAs<GUIHelperDataCurveFit>(); }

    int32_t GetFunctionID() const override { return m_nFunctionID; }
    void SetFunctionID(int32_t id) { m_nFunctionID = id; }
    int32_t GetColumnID() const { return m_nColumnID; }
    void SetColumnID(int32_t id) { m_nColumnID = id; }
    bool IsFitValid() const { return m_bFitValid; }
    void SetFitValid(bool valid) { m_bFitValid = valid; }
    // The box's model in the hidden set of fit models; null when it is not there.
    GFunctionModel* GetFunctionModel() const;
    // Writes the model's values at the base column's x into the fitted-values column.
    virtual void FillFittedColumn();
    // A new linear fit: a straight-line model "mx+b" in the hidden set of fit models, plotted
    // on the owner graph against the base of the box's trace.
    void CreateLinearModel();

    // The curve-fit dialog on a copy of the record: true (record taken back) on OK with a box
    // whose fit is valid; a box without a valid fit is freed.
    static bool RunCurveFitDialog(GCurveFitDialogData* record);

private:
    int32_t m_nFunctionID = 0;
    int32_t m_nColumnID = 0;
    bool m_bFitValid = false;
};
