// Every number a function model stores reads back from the document as it was written, NaN
// and the infinities included: a stream's number extraction read no "nan" or "inf", so an
// array stopped there and was read as zeros, the values after it lost too, and a power was
// held within the magnitudes a cell keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct StoredModel {
    int32_t type;
    double power;
    std::vector<double> coefficients;
    std::vector<double> uncertainties;
};

// The values as their bits, every NaN as one text: the document keeps no NaN's payload.
std::vector<std::string> Bits(const std::vector<double>& values)
{
    std::vector<std::string> bits;
    for (double value : values) {
        unsigned long long b = 0;
        std::memcpy(&b, &value, sizeof b);
        bits.push_back(std::isnan(value) ? "nan" : std::to_string(value) + "/" + std::to_string(b));
    }
    return bits;
}

class StoredNumbersReadBackTest : public CartesianGraphFixture {
protected:
    void TearDown() override
    {
        std::filesystem::remove(m_Path);
        CartesianGraphFixture::TearDown();
    }
    GDataSet* FitModels() const
    {
        return World()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
    }

    std::filesystem::path m_Path =
        std::filesystem::temp_directory_path() /
        ("tabulix-stored-numbers-" + std::to_string(::getpid()) + ".qz3");
};

}  // namespace

TEST_F(StoredNumbersReadBackTest, ModelArraysAndPowersReadBackAsWrittenThroughSaveAndOpen)
{
    const std::vector<StoredModel> stored = {
        {GFunctionModel::kSine, 1.0, {kNaN, kInf, -kInf, 0.5}, {kNaN, kNaN, kNaN, kNaN}},
        {GFunctionModel::kSine, 1.0, {0.5, kNaN, 0.25, 0.125}, {kInf, -kInf, 1e-300, 1e300}},
        {GFunctionModel::kNthInverse, -kInf, {1e30, -1e-30}, {kNaN, 0.1}},
        {GFunctionModel::kVariablePower, 1e30, {kInf}, {-kInf}},
        {GFunctionModel::kVariablePower, 1e-30, {-kInf}, {0.0}},
        {GFunctionModel::kVariablePower, kNaN, {-0.0}, {kInf}},
    };
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
    ASSERT_NE(FitModels(), nullptr);
    std::vector<std::string> names;
    for (const StoredModel& s : stored) {
        GFunctionModel* model = FitModels()->NewFunctionModel("Fit");
        std::vector<std::string> none;
        model->SetModelType(s.type, 1, 2.0, none);
        model->SetPower(s.power);
        model->SetCoefficients(s.coefficients);
        model->SetUncertainties(s.uncertainties);
        names.push_back(model->GetName());
    }

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), m_Path.string()));
        ASSERT_NE(FitModels(), nullptr);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(names[i]);
            auto* model =
                dynamic_cast<GFunctionModel*>(FitModels()->FindDataObjectByName(names[i]));
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(Bits(model->GetCoefficients()), Bits(stored[i].coefficients));
            EXPECT_EQ(Bits(model->GetUncertainties()), Bits(stored[i].uncertainties));
            EXPECT_EQ(Bits({model->GetPower()}), Bits({stored[i].power}));
        }
    }
}
