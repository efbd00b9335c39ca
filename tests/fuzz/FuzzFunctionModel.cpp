// Feeds arbitrary bytes to the function model's reader, as a whole FunctionModel element and as
// the stored text of a custom model (which goes through the calculation engine and the
// symbolic derivative), then evaluates the model, runs Levenberg-Marquardt steps on it, and
// checks that what was read, saved and read again reads the same a second time.
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Math/GNumericalMethods.h"
#include "Pace/PACEEngine.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The engine that parses custom model texts, as the running program has one.
PACE::Engine& Engine()
{
    static PACE::Engine engine;
    return engine;
}

void Read(GFunctionModel& model, const std::string& text)
{
    std::istringstream in(text);
    GFileIO reader(&in);
    if (reader.ReadTag() == GXMBLTag::kFunctionModel)
        model.ReadFromXMBL(reader);
}

std::string Write(GFunctionModel& model)
{
    GFileIO resetDepth;
    std::ostringstream out;
    model.WriteToXMBL(out);
    return out.str();
}

// Every stored field of the model as one text, numbers in their round-trip form.
std::string Fields(const GFunctionModel& model)
{
    std::string text = std::to_string(model.GetModelType()) + "|" + model.GetModelString() + "|" +
                       DoubleToDocumentText(model.GetPower()) + "|" +
                       DoubleToDocumentText(model.GetDegree()) + "|" +
                       std::to_string(model.IsLinear()) + "|" +
                       std::to_string(model.GetInvalidDataFlags()) + "|";
    for (double c : model.GetCoefficients())
        text += DoubleToDocumentText(c) + " ";
    for (double u : model.GetUncertainties())
        text += DoubleToDocumentText(u) + " ";
    for (int f : model.GetFitFlags())
        text += std::to_string(f) + " ";
    for (const std::string& name : model.GetParameterNames())
        text += name + "\n";
    return text;
}

void Evaluate(GFunctionModel& model)
{
    for (double x : {-2.0, -0.5, 0.0, 0.5, 3.0, 1e30})
        (void)model.Evaluate(x);
    (void)model.GetSlope(1.0, 2.0, 10);
    std::vector<double> c = model.GetCoefficients();
    std::vector<double> dyda(c.size());
    double y = 0.0;
    Require(c.size() == model.GetUncertainties().size() && c.size() == model.GetFitFlags().size());
    for (double x : {-1.0, 0.0, 2.0})
        (void)model.EvaluateWithDerivatives(x, c.data(), &y, dyda.data(),
                                            static_cast<int>(c.size()));
}

void FitSteps(GFunctionModel& model)
{
    const size_t ma = model.GetCoefficients().size();
    std::vector<double> x{-1, 0, 1, 2, 3}, y{2, 1, 3, 5, 4}, sig(5, 1.0);
    std::vector<double> a = model.GetCoefficients(), atry(ma), beta(ma), da(ma);
    std::vector<int> ia = model.GetFitFlags();
    std::vector<std::vector<double>> covar(ma, std::vector<double>(ma)),
        alpha(ma, std::vector<double>(ma)), oneda(ma, std::vector<double>(1));
    std::vector<double*> covarRows, alphaRows, onedaRows;
    for (size_t i = 0; i < ma; ++i) {
        covarRows.push_back(covar[i].data());
        alphaRows.push_back(alpha[i].data());
        onedaRows.push_back(oneda[i].data());
    }
    double chisq = 0.0;
    for (double lambda : {-1.0, 1.0, 1.0, 0.0}) {
        double step = lambda;
        if (MarquardtStep(x.data(), y.data(), sig.data(), 5, a.data(), ia.data(),
                          static_cast<int>(ma), covarRows.data(), alphaRows.data(), &chisq, &model,
                          &step, atry.data(), beta.data(), da.data(), onedaRows.data()) == 0)
            return;
    }
}

void Check(const std::string& text)
{
    GFunctionModel model;
    Read(model, text);
    Evaluate(model);
    model.SetFitErrorCode(0);
    FitSteps(model);

    // What was read, saved and read again reads the same a second time. (The stream reads
    // CR LF as LF, so a text holding CRs may shed one at each reading.)
    GFunctionModel first;
    Read(first, Write(model));
    const std::string once = Write(first);
    if (once.find('\r') != std::string::npos)
        return;
    GFunctionModel second;
    Read(second, once);
    Require(Fields(second) == Fields(first));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check("<FunctionModel>\n<FunctionModelString>" + bytes +
          "</FunctionModelString>\n<FunctionModelType>1000</FunctionModelType>\n"
          "<FunctionCoefficientArray>6 1 2 3 4 5 6 </FunctionCoefficientArray>\n"
          "</FunctionModel>\n");
    return 0;
}
