// A data world with the calculation engine, whose document answers the angle unit the test
// sets, for the function-model tests.
#pragma once

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GFunctionModel.h"
#include "tests/support/DataWorldBuilder.h"

class CurveFitFixture : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        auto* settings = new RecordingObject(38, Brain()->GetDocument());
        Brain()->GetDocument()->AddChild(settings);
        settings->m_Reaction = [this](int32_t message, void* data) {
            if (data != nullptr && message == GDocMsg::kGetRadians)
                *static_cast<bool*>(data) = m_bRadians;
        };
    }

    // A custom model in a new data set.
    GFunctionModel* CustomModel(const std::string& text)
    {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Fit");
        model->SetCustomModel(text);
        return model;
    }

    bool m_bRadians = true;
};
