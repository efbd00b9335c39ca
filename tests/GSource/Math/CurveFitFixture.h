// A data world with the calculation engine and its document, whose angle unit the test sets,
// for the function-model tests.
#pragma once

#include <string>
#include <vector>

#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/DataWorldBuilder.h"

class CurveFitFixture : public DataWorldFixture {
protected:
    // A custom model in a new data set.
    GFunctionModel* CustomModel(const std::string& text)
    {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Fit");
        model->SetCustomModel(text);
        return model;
    }

    // The document's angle unit, which the trig functions of models read.
    void SetRadians(bool radians) { Brain()->GetDocument()->SetRadians(radians); }
};
