// Fit boxes on the cartesian test graph of RangeBoxFixture: a box with a model made by the test
// in the hidden set of fit models, placed on the graph and fitted over a range.
#pragma once

#include <functional>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "tests/GSource/Graphs/RangeBoxFixture.h"

class CurveFitBoxFixture : public RangeBoxFixture {
protected:
    void SetUp() override
    {
        RangeBoxFixture::SetUp();
        Brain()->SetDefaultFitPrecision(3);
        Brain()->SetDefaultFitPrecisionDecimal(false);
    }
    // A model in the hidden set, set up by the test.
    GFunctionModel* NewModel(const std::function<void(GFunctionModel*)>& setUp)
    {
        SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
        GDataSet* models = m_Build.World()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
        GFunctionModel* model = models != nullptr ? models->NewFunctionModel("Fit") : nullptr;
        if (model != nullptr)
            setUp(model);
        return model;
    }
    // A box of the model on the graph, fitted by the method over the range with the random
    // sequence started afresh.
    GUIHelperDataCurveFit* NewFitBox(GFunctionModel* model, int32_t method, double min, double max)
    {
        auto* box = new GUIHelperDataCurveFit(GObjectTypeCode::kPageHelperDataCurveFit, Page());
        box->SetFunctionID(model->GetID());
        box->SetPrecision(Brain()->GetDefaultFitPrecision());
        box->SetFitMethod(method);
        m_pGraph->PlaceNewHelper(box, m_pY->GetID());
        box->AddModelTrace(m_pGraph);
        SeedRandomNumbers(1);
        box->SetRangeAndTrace(min, max, m_pY->GetID());
        return box;
    }
    // A built-in model of the type with the coefficients.
    GFunctionModel* BuiltIn(int32_t type, std::vector<double> coefficients)
    {
        return NewModel([&](GFunctionModel* model) {
            std::vector<std::string> names;
            model->SetModelType(type, 1, 1.0, names);
            model->SetCoefficients(coefficients);
        });
    }
};
