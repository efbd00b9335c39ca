/*
 * Checks how a function model is set up, named, evaluated, copied and stored as document text. The
 * fixture builds models inside a data set, writes one to text and reads text back into a model of
 * another set, so most tests are a round trip followed by comparisons through the getters. Naming
 * is tested through the set, because the set decides whether a name is free. Damaged elements are
 * composed by hand, since a written model would not contain such leaves. The copy tests compare
 * Clone, CopyDataFrom and CopyFrom, which differ in what they carry besides the stored fields.
 */
#include "GSource/Data/GFunctionModel.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Math/GTreeNode.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingCursorDisplay.h"

namespace {

class GFunctionModelTest : public CurveFitFixture {
protected:
    // Passes an empty name list, so the model falls back to the parameter names of its formula.
    // The set made the model, so a test uses the returned pointer without deleting it.
    GFunctionModel* BuiltIn(int type, int degree = 1, double power = 1.0)
    {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Fit");
        std::vector<std::string> names;
        model->SetModelType(type, degree, power, names);
        return model;
    }

    // Gives the model's element alone, with no document around it, which is the form Read expects.
    static std::string Write(GFunctionModel* model)
    {
        return WriteDocumentText([&](std::ostream& out) { model->WriteToXMBL(out); });
    }

    // Reads a FunctionModel element into a new model of a new set, as a data set reads it.
    GFunctionModel* Read(const std::string& text)
    {
        GDataSet* set = m_Build.Set("Read");
        DocumentTextReader input(text);
        // The start tag has to be consumed first, because ReadFromXMBL carries on from inside the
        // element. An EXPECT is used because the ASSERT macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_EQ(input.Reader().ReadTag(), GXMBLTag::kFunctionModel);
        // The model knows its set from construction but is not yet in the set's list. Until the
        // release below the unique_ptr owns it, so an exception while reading frees it.
        auto model = std::make_unique<GFunctionModel>(GObjectTypeCode::kFunctionModel, set);
        model->ReadFromXMBL(input.Reader());
        GFunctionModel* adopted = model.release();
        // The set takes the model after the read, when its stored name and formula are known and a
        // clash with the set's other models can be settled.
        set->AddFunctionModel(adopted, false);
        return adopted;
    }

    // An element holding only the given leaves.
    static std::string Element(const std::vector<std::pair<std::string, std::string>>& leaves)
    {
        // Leaves are written in the order given and their values go in unescaped, so a test
        // controls the exact text the reader meets, for example
        // <FunctionModelType>3</FunctionModelType>.
        std::string text = "<FunctionModel>\n";
        for (const auto& [tag, value] : leaves)
            text += "<" + tag + ">" + value + "</" + tag + ">\n";
        return text + "</FunctionModel>\n";
    }

    // Stricter than ==: it tells 0.0 from -0.0 and accepts a NaN with the same bits, so a stored
    // double must come back exactly.
    static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(GFunctionModelTest, ANewModelHasOneCoefficientAndNoValue)
{
    // Built without a set or a type. The three arrays already have one entry each, so they agree
    // in length before a type is chosen.
    GFunctionModel model;
    EXPECT_EQ(model.GetModelType(), -1);
    EXPECT_EQ(model.GetCoefficients(), std::vector<double>{1.0});
    EXPECT_EQ(model.GetFitFlags(), std::vector<int>{1});
    EXPECT_EQ(model.GetUncertainties(), std::vector<double>{0.0});
    EXPECT_EQ(model.GetIterationLimit(), 100);
    EXPECT_FALSE(model.IsModelReady());
    // With no type there is no formula to evaluate, and the answer is NaN rather than 0, which
    // could pass for a real result.
    EXPECT_TRUE(std::isnan(model.Evaluate(1.0)));
    EXPECT_EQ(model.GetShortTypeName(), " (Calculated)");
}

TEST_F(GFunctionModelTest, BuiltInTypesSetTheirFormulaCountAndSettings)
{
    // Each row gives the arguments of SetModelType and then what they must produce. The second
    // polynomial row asks for degree 9 and gets the formula of degree 5, so it has 5 + 1 = 6
    // coefficients. The flags are bits: ln expects 3, which is bits 1 and 2 together.
    const struct {
        int type, degree;
        double power;
        std::string formula;
        int count, flags, limit, reset;
        std::string shortName;
    } cases[] = {
        {0, 1, 1, "Ax", 1, 0, 100, 0, "Propor."},
        {1, 1, 1, "mx+b", 2, 0, 100, 0, "Linear"},
        {3, 3, 1, "A + BX + CX^2 + DX^3", 4, 0, 600, 1, "Poly."},
        {3, 9, 1, "A + BX + CX^2 + DX^3 + EX^4 + FX^5", 6, 0, 600, 1, "Poly."},
        {5, 0, 2.5, "A*x^2.5", 1, 1, 100, 0, "Var. Pwr."},
        {8, 0, -2, "A/x^-2 + B", 2, 1, 100, 0, "Nth Inv."},
        {10, 1, 1, "A*ln(B*x)", 2, 3, 100, 0, "ln"},
        {14, 1, 1, "A*Sin(B*x+C) + D", 4, 0, 500, 1, "Sine"},
        {16, 1, 1, "A*exp(-(x-B)^2/(C^2)) +D", 4, 0, 100, 0, "Gauss"},
    };
    for (const auto& c : cases) {
        GFunctionModel* model = BuiltIn(c.type, c.degree, c.power);
        EXPECT_EQ(model->GetModelString(), c.formula) << c.type;
        EXPECT_EQ(model->GetNumCoefficients(), c.count) << c.type;
        // The parentheses matter: this is c.count entries of 1, so a newly typed model has all its
        // coefficients free to be fitted. Braces would make a two-entry list.
        EXPECT_EQ(model->GetFitFlags(), std::vector<int>(c.count, 1)) << c.type;
        EXPECT_EQ(model->GetInvalidDataFlags(), c.flags) << c.type;
        EXPECT_EQ(model->GetIterationLimit(), c.limit) << c.type;
        EXPECT_EQ(model->GetLambdaResetMode(), c.reset) << c.type;
        EXPECT_EQ(model->GetShortTypeName(), c.shortName) << c.type;
        EXPECT_TRUE(model->IsModelReady());
        EXPECT_EQ(model->GetParameterNames().size(), static_cast<size_t>(c.count));
    }
}

TEST_F(GFunctionModelTest, ModelsAreNamedAfterTheirFormula)
{
    GDataSet* set = m_Build.Set("Fits");
    GFunctionModel* power = set->NewFunctionModel("Fit");
    // The list works in both directions: empty on the way in, it comes back filled with the
    // formula's own names, here "A". A list that already holds names is used as it is, as the
    // "slope" and "intercept" case shows.
    std::vector<std::string> names;
    power->SetModelType(5, 0, 2.5, names);
    EXPECT_EQ(power->GetName(), "A*x^2.5");
    EXPECT_EQ(names, std::vector<std::string>{"A"});
    EXPECT_EQ(power->GetParameterNames(), std::vector<std::string>{"A"});

    std::vector<std::string> given{"slope", "intercept"};
    GFunctionModel* first = set->NewFunctionModel("Fit");
    first->SetModelType(1, 0, 0.0, given);
    EXPECT_EQ(first->GetParameterNames(), given);
    std::vector<std::string> none;
    GFunctionModel* second = set->NewFunctionModel("Fit");
    second->SetModelType(1, 0, 0.0, none);
    EXPECT_EQ(first->GetName(), "mx+b");
    // The formula's plain name is already held by the first model in the same set, so the second
    // gets the next number.
    EXPECT_EQ(second->GetName(), "mx+b 2");

    // A copy points at the set without being held by it, and keeps its original's name.
    std::unique_ptr<GStdObject> snapshot(first->Clone());
    EXPECT_EQ(dynamic_cast<GFunctionModel*>(snapshot.get())->GetName(), "mx+b");

    GFunctionModel* custom = set->NewFunctionModel("Fit");
    // The parser takes x as the variable and A and B as coefficients, and builds one derivative
    // tree for each coefficient, hence two of both.
    custom->SetCustomModel("A*sin(B*x)");
    EXPECT_EQ(custom->GetName(), "A*sin(B*x)");
    EXPECT_EQ(custom->GetParameterNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(custom->GetDerivativeTrees().size(), 2u);
    EXPECT_EQ(custom->GetNumCoefficients(), 2);
    EXPECT_EQ(custom->GetShortTypeName(), " (Calculated)");
}

// A set holding "mx+b" and "mx+b 3" (its "mx+b 2" deleted) once opened with the second
// renamed "mx+b 2": reading named each model after its text before the set took it.
TEST_F(GFunctionModelTest, ModelsReadBackWithTheNamesTheyWereSavedWith)
{
    // Three models of one formula in one set are named "mx+b", "mx+b 2" and "mx+b 3".
    GDataSet* saved = m_Build.Set("Fits");
    std::vector<GFunctionModel*> models;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> none;
        models.push_back(saved->NewFunctionModel("Fit"));
        models.back()->SetModelType(1, 0, 0.0, none);
    }
    ASSERT_EQ(models[2]->GetName(), "mx+b 3");
    // Leaving out the second model's text reproduces the gap in the numbering that a deleted model
    // leaves.
    const std::string first = Write(models[0]);
    const std::string third = Write(models[2]);

    GDataSet* set = m_Build.Set("Read");
    std::vector<std::string> names;
    // Both texts go into the same set, which the fixture's Read does not do. With separate sets no
    // name could clash and the test would prove nothing.
    for (const std::string& text : {first, third}) {
        DocumentTextReader input(text);
        EXPECT_EQ(input.Reader().ReadTag(), GXMBLTag::kFunctionModel);
        auto model = std::make_unique<GFunctionModel>(GObjectTypeCode::kFunctionModel, set);
        model->ReadFromXMBL(input.Reader());
        GFunctionModel* adopted = model.release();
        set->AddFunctionModel(adopted, false);
        names.push_back(adopted->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mx+b", "mx+b 3"}));

    // A model of the set given its own text again keeps its name; another text renames it.
    std::vector<std::string> none;
    // "mx+b 3" is a numbered form of the formula being set, so it stays even though "mx+b 3" is
    // not the lowest free number. Type 0 has the formula "Ax", which the old name does not fit.
    models[2]->SetModelType(1, 0, 0.0, none);
    EXPECT_EQ(models[2]->GetName(), "mx+b 3");
    models[2]->SetModelType(0, 0, 0.0, none);
    EXPECT_EQ(models[2]->GetName(), "Ax");
}

// Two models saved under one name of their formula ("mx+b 3" twice, as a damaged or merged file
// may hold): the second one read once became "mx+b 3 2", a name that is no numbered form of
// its formula, so the next opening renamed it again and every save and open changed it.
TEST_F(GFunctionModelTest, AModelWhoseNameIsTakenTakesTheNextNumberedFormOfItsFormula)
{
    GDataSet* saved = m_Build.Set("Fits");
    std::vector<GFunctionModel*> models;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> none;
        models.push_back(saved->NewFunctionModel("Fit"));
        models.back()->SetModelType(1, 0, 0.0, none);
    }
    const std::string third = Write(models[2]);
    ASSERT_NE(third.find("mx+b 3"), std::string::npos);

    // Like Read, but the caller supplies the set, so two models can be read side by side.
    const auto readInto = [](GDataSet* set, const std::string& text) {
        DocumentTextReader input(text);
        EXPECT_EQ(input.Reader().ReadTag(), GXMBLTag::kFunctionModel);
        auto model = std::make_unique<GFunctionModel>(GObjectTypeCode::kFunctionModel, set);
        model->ReadFromXMBL(input.Reader());
        GFunctionModel* adopted = model.release();
        set->AddFunctionModel(adopted, false);
        return adopted;
    };
    GDataSet* once = m_Build.Set("Once");
    readInto(once, third);
    GFunctionModel* second = readInto(once, third);
    // The set holds just "mx+b 3" at this point, so the first free form of the formula is the one
    // without a number.
    EXPECT_EQ(second->GetName(), "mx+b");

    // Read again beside the first, it keeps that name.
    GDataSet* twice = m_Build.Set("Twice");
    readInto(twice, third);
    // The second model now carries "mx+b" in its own text, which is free beside "mx+b 3", so
    // another save and open changes nothing.
    EXPECT_EQ(readInto(twice, Write(second))->GetName(), "mx+b");
}

TEST_F(GFunctionModelTest, WritesEveryFieldAndReadsItBack)
{
    GFunctionModel* model = BuiltIn(8, 0, -2.0);
    model->SetCoefficients({1.0, 2.5});
    // Values that expose lost precision: 0.1 + 0.2 is 0.30000000000000004 and needs 17 digits, and
    // 1e-300 would become 0 in a fixed number of decimals.
    model->SetUncertainties({0.1 + 0.2, 1e-300});
    model->SetFitFlags({1, 0});
    model->SetLinear(true);
    const std::string text = Write(model);
    // An array is stored as its count followed by the values, with a space after each one, so two
    // coefficients 1 and 2.5 give "2 1 2.5 ".
    EXPECT_NE(text.find("<FunctionCoefficientArray>2 1 2.5 </FunctionCoefficientArray>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<FunctionFixedCoefficientArray>2 1 0 </FunctionFixedCoefficientArray>"),
              std::string::npos);
    EXPECT_NE(text.find("<FunctionModelParameterNames>A\nB\n</FunctionModelParameterNames>"),
              std::string::npos);
    // Pins the order of the leaves: degree before type, the same order the hand-made elements of
    // the damage test use.
    EXPECT_LT(text.find("FunctionModelDegree"), text.find("FunctionModelType"));

    GFunctionModel* read = Read(text);
    EXPECT_EQ(read->GetModelType(), 8);
    EXPECT_EQ(read->GetName(), "A/x^-2 + B");
    EXPECT_EQ(read->GetCoefficients(), (std::vector<double>{1.0, 2.5}));
    ASSERT_EQ(read->GetUncertainties().size(), 2u);
    EXPECT_TRUE(SameBits(read->GetUncertainties()[0], 0.1 + 0.2));
    EXPECT_TRUE(SameBits(read->GetUncertainties()[1], 1e-300));
    EXPECT_EQ(read->GetFitFlags(), (std::vector<int>{1, 0}));
    EXPECT_EQ(read->GetPower(), -2.0);
    EXPECT_TRUE(read->IsLinear());
    EXPECT_TRUE(read->IsModelReady());
    EXPECT_EQ(read->GetParameterNames(), (std::vector<std::string>{"A", "B"}));
    // A saved model saves unchanged.
    const auto modelPart = [](const std::string& t) {
        // Compares from the power leaf to the end and ignores what stands before it. If the tag
        // were missing, substr would throw, so two texts without it cannot pass as equal.
        return t.substr(t.find("<FunctionModelPower>"));
    };
    EXPECT_EQ(modelPart(Write(read)), modelPart(text));
}

TEST_F(GFunctionModelTest, DocumentsUseAPointWhateverTheLocale)
{
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    GFunctionModel* model = BuiltIn(1);
    model->SetCoefficients({0.5, -2.25});
    // Writing and reading both run under the comma locale. A stream that followed it would write
    // 0.5 as "0,5", and a reader would stop at the comma.
    const std::string text = Write(model);
    GFunctionModel* read = Read(text);
    // Put back before the checks, so that neither their messages nor later tests run with a
    // decimal comma.
    std::locale::global(previous);
    EXPECT_NE(text.find(">2 0.5 -2.25 <"), std::string::npos) << text;
    EXPECT_EQ(read->GetCoefficients(), (std::vector<double>{0.5, -2.25}));
}

TEST_F(GFunctionModelTest, APolynomialReadBackAndItsCloneKeepTheirCoefficients)
{
    GFunctionModel* model = BuiltIn(3, 4);
    model->SetCoefficients({1, 2, 3, 4, 5});
    GFunctionModel* read = Read(Write(model));
    EXPECT_EQ(read->GetNumCoefficients(), 5);
    EXPECT_EQ(read->GetDegree(), 4.0);
    std::unique_ptr<GStdObject> clone(read->Clone());
    auto* copy = dynamic_cast<GFunctionModel*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNumCoefficients(), 5);
    // With the second argument true, 2 means two decimals. With false, as in SmallOperations, 3
    // means three significant digits: 3.00 and 0.250. The last argument adds the uncertainties.
    EXPECT_EQ(copy->GetCoefficientTexts(2, true, false),
              (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00", "5.00"}));
    // At x = 2 this is 1 + 4 + 12 + 32 + 80 = 129, exact in a double, so a plain equality will do.
    // Giving each coefficient a different value would reveal a swapped pair.
    EXPECT_EQ(copy->Evaluate(2.0), 1 + 2 * 2 + 3 * 4 + 4 * 8 + 5 * 16);
}

TEST_F(GFunctionModelTest, CustomModelsRebuildTheirTreesWhenRead)
{
    GFunctionModel* model = CustomModel("A*exp(-B*x)+C");
    model->SetCoefficients({2.0, 0.5, 7.0});
    GFunctionModel* read = Read(Write(model));
    // A tree for the formula and three derivative trees, for A, B and C, must exist again after
    // reading, or the model could be neither evaluated nor fitted.
    ASSERT_NE(read->GetModelTree(), nullptr);
    EXPECT_EQ(read->GetDerivativeTrees().size(), 3u);
    EXPECT_EQ(read->GetCoefficients(), (std::vector<double>{2.0, 0.5, 7.0}));
    EXPECT_DOUBLE_EQ(read->Evaluate(1.0), 2.0 * std::exp(-0.5) + 7.0);
}

TEST_F(GFunctionModelTest, DamagedElementsReadToAUsableModel)
{
    // Arrays shorter than their count, a count beyond the model's, a degree out of range.
    GFunctionModel* poly =
        Read(Element({{"FunctionModelDegree", "9"},
                      {"FunctionModelType", "3"},
                      {"FunctionCoefficientArray", "99 4 5"},
                      {"FunctionCoefficientUncertaintyArray", "2 x"},
                      {"FunctionFixedCoefficientArray", "9 0 0 0 0 0 0 0 0 0"}}));
    EXPECT_EQ(poly->GetDegree(), 5.0);
    // Degree 9 is held to 5, which makes six coefficients. The count says 99 but two values
    // follow, so 4 and 5 are taken and the remaining four keep the starting value 1.
    EXPECT_EQ(poly->GetCoefficients(), (std::vector<double>{4, 5, 1, 1, 1, 1}));
    // The entry "x" is no number, so the uncertainties stay at 0, one for each of the six
    // coefficients.
    EXPECT_EQ(poly->GetUncertainties(), std::vector<double>(6, 0.0));
    // Nine flags are stored for a model with six coefficients. The first six are used and the
    // surplus is dropped, so the array never outgrows the model.
    EXPECT_EQ(poly->GetFitFlags(), std::vector<int>(6, 0));

    GFunctionModel* nanDegree =
        Read(Element({{"FunctionModelDegree", "junk"}, {"FunctionModelType", "3"}}));
    // An unreadable degree gives two coefficients, as many as a polynomial of degree 1 has.
    EXPECT_EQ(nanDegree->GetNumCoefficients(), 2);

    // A stored custom text the checks refuse gets no trees: no value, and a fit stops at once.
    GFunctionModel* custom = Read(Element({{"FunctionModelString", "A*x+B*x+A"},
                                           {"FunctionModelType", "1000"},
                                           {"FunctionCoefficientArray", "2 3 4 "}}));
    EXPECT_EQ(custom->GetModelTree(), nullptr);
    // The coefficients survive although the formula was refused: the count 2 is followed by 3 and
    // 4.
    EXPECT_EQ(custom->GetCoefficients(), (std::vector<double>{3, 4}));
    EXPECT_TRUE(std::isnan(custom->Evaluate(1.0)));
    double y = 0.0;
    double dyda[2] = {};
    const double c[2] = {3, 4};
    // The result 0 reports failure, and the error code tells a fit why. The buffers have two
    // entries to match the count passed in.
    EXPECT_EQ(custom->EvaluateWithDerivatives(1.0, c, &y, dyda, 2), 0);
    EXPECT_EQ(custom->GetFitErrorCode(), GFunctionModel::kFitInvalidArgument);

    // Names written with CR LF and blank lines.
    GFunctionModel* names = Read(Element({{"FunctionModelParameterNames", "A\r\n\r\nB\r\n"}}));
    EXPECT_EQ(names->GetParameterNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(GFunctionModelTest, NamesHoldingTagTextSaveAndOpenUnchanged)
{
    // Names only a damaged file gives: the element's own end tag, another start tag, an "&".
    const std::vector<std::string> given = {"</FunctionModelParameterNames>",
                                            "<FunctionModelParameterNames>", "a&#60;b", "A"};
    GFunctionModel* model = BuiltIn(1);
    // Four names on a model with two coefficients are kept as they are; the list is not cut to the
    // coefficient count.
    model->SetParameterNames(given);
    GFunctionModel* first = Read(Write(model));
    // The first name would end the element early if it were written raw, and "a&#60;b" must not
    // turn into "a<b" on reading, so the ampersand needs protecting as well.
    EXPECT_EQ(first->GetParameterNames(), given);
    // A second round catches escapes that pile up or get undone once too often, which a single
    // trip can hide.
    GFunctionModel* second = Read(Write(first));
    EXPECT_EQ(second->GetParameterNames(), given);
    // Plain names are written as they always were.
    EXPECT_NE(Write(BuiltIn(8, 0, -2.0))
                  .find("<FunctionModelParameterNames>A\nB\n</FunctionModelParameterNames>"),
              std::string::npos);
}

TEST_F(GFunctionModelTest, CopiesAndUndoSnapshotsOwnTheirTrees)
{
    GFunctionModel* model = CustomModel("A*sin(B*x)");
    model->SetCoefficients({2.0, 3.0});
    model->SetFitErrorCode(0);
    std::unique_ptr<GStdObject> snapshot(model->Clone());

    // Moves the live model to another formula with a single coefficient, so the restore has to
    // replace type, trees, arrays and name together.
    model->SetCustomModel("A*x");
    EXPECT_EQ(model->GetNumCoefficients(), 1);
    model->CopyDataFrom(snapshot.get());
    snapshot.reset();  // the restored model keeps trees of its own
    EXPECT_EQ(model->GetModelType(), 1000);
    EXPECT_EQ(model->GetDerivativeTrees().size(), 2u);
    EXPECT_EQ(model->GetName(), "A*sin(B*x)");
    // At x = 0.5 the argument is 3 * 0.5 = 1.5. With the snapshot already deleted, this evaluation
    // would read freed memory if the trees were shared.
    EXPECT_DOUBLE_EQ(model->Evaluate(0.5), 2.0 * std::sin(1.5));

    // A copy leaves the ready flag alone and takes the fit error code.
    GFunctionModel target;
    model->SetFitErrorCode(2);
    target.CopyFrom(model);
    EXPECT_FALSE(target.IsModelReady());
    EXPECT_EQ(target.GetFitErrorCode(), 2);
    EXPECT_EQ(target.GetCoefficients(), (std::vector<double>{2.0, 3.0}));
}

TEST_F(GFunctionModelTest, SmallOperations)
{
    GFunctionModel* sine = BuiltIn(14);
    const struct {
        // Phases are brought within half a turn of zero by whole turns: 4.0 is above pi and
        // becomes about -2.283, 270 degrees becomes -90, and -720 needs two turns to reach 0.
        bool radians;
        double phase, expected;
    } phases[] = {{true, 4.0, 4.0 - 2 * M_PI},
                  {true, -4.0, -4.0 + 2 * M_PI},
                  {true, 1.0, 1.0},
                  {false, 270.0, -90.0},
                  {false, -720.0, 0.0}};
    for (const auto& p : phases) {
        sine->SetCoefficients({1, 1, p.phase, 0});
        sine->NormalizeSinePhase(p.radians);
        // Index 2 is C in "A*Sin(B*x+C) + D". The tolerance allows for rounding when a multiple of
        // 2 pi is added or taken away.
        EXPECT_NEAR(sine->GetCoefficients()[2], p.expected, 1e-12) << p.phase;
    }

    GFunctionModel* line = BuiltIn(1);
    line->SetCoefficients({3.0, 1.0});
    EXPECT_NEAR(line->GetSlope(2.0, 10.0, 100), 3.0, 1e-12);
    // A last argument of 0 leaves no step to measure over, so the answer is 0.0 and not the
    // outcome of a division by zero.
    EXPECT_EQ(line->GetSlope(2.0, 10.0, 0), 0.0);
    EXPECT_EQ(line->GetSlope(1e300, 1.0, 1), 0.0);  // the step vanishes
    line->SetUncertainties({0.25, 0.5});
    EXPECT_EQ(line->GetCoefficientTexts(3, false, true),
              (std::vector<std::string>{"3.00 +/- 0.250", "1.00 +/- 0.500"}));

    line->SetCoefficients({NAN, INFINITY});
    line->ReplaceNonFiniteCoefficients();
    // NaN and infinity both become 1.0, the value a new coefficient starts with, so a fit can
    // begin again from usable numbers.
    EXPECT_EQ(line->GetCoefficients(), (std::vector<double>{1.0, 1.0}));

    line->SetPower(-1.0);
    // Zero raised to a negative power is infinite, so setting such a power also marks points with
    // x = 0 to be skipped.
    EXPECT_EQ(line->GetInvalidDataFlags() & GFunctionModel::kSkipZeroX, 1);
}

}  // namespace

TEST_F(GFunctionModelTest, AModelTextHoldingMarkupCharactersReadsBackAsWritten)
{
    GFunctionModel* model = BuiltIn(0);
    // The typed text contains its own element's end tag. Written raw, it would read back cut off
    // after "A*x + B ".
    const std::string typed = "A*x + B </FunctionModelString> & <C>";
    model->SetModelString(typed);
    const std::string text = Write(model);
    EXPECT_EQ(text.find("</FunctionModelString> &"), std::string::npos) << text;
    EXPECT_EQ(Read(text)->GetModelString(), typed);
}

TEST_F(GFunctionModelTest, WritingRunsUnderTheWaitCursor)
{
    GFunctionModel* model = BuiltIn(1);
    // Building the model may already have changed the cursor, so the record is emptied to leave
    // just what the write shows.
    m_Fakes.m_Cursor.m_Shown.clear();
    Write(model);
    // Exactly two changes, in this order: the wait cursor goes up once and the ordinary pointer
    // comes back when writing is done.
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}

// Every stored setting of a model, each unlike a new model's, reaches each kind of copy: an undo
// snapshot (Clone), the model it is restored into (CopyDataFrom) and a plain copy (CopyFrom).
// The binding names every field of the record, so a field added to it must be named here too.
TEST_F(GFunctionModelTest, EveryStoredSettingReachesEveryKindOfCopy)
{
    GFunctionModel* model = BuiltIn(GFunctionModel::kLinear);
    model->SetLinear(true);
    model->SetCoefficients({2.5, -1.25});
    model->SetUncertainties({0.5, 0.125});
    model->SetParameterNames({"m(Slope)", "b(Y-Intercept)"});
    model->SetFitFlags({0, 1});
    model->SetPower(-3.0);
    model->SetDegreeValue(2.0);
    // Set after the power, because a negative power changes these same flags.
    model->SetInvalidDataFlags(GFunctionModel::kSkipNegativeX);
    model->SetFitErrorCode(GFunctionModel::kFitNotConverging);
    model->SetLambdaResetMode(1);
    model->SetIterationLimit(250);

    // A copy, not a reference: the temporary model is gone at the end of this statement, and the
    // names bound to its fields below must outlive it.
    const GFunctionModelFields fresh = GFunctionModel().GetFields();
    const auto& [linear, type, count, coefficients, uncertainties, names, formula, fitFlags, power,
                 degree, invalidData, fitError, lambdaReset, iterations] = model->GetFields();
    const auto& [freshLinear, freshType, freshCount, freshCoefficients, freshUncertainties,
                 freshNames, freshFormula, freshFitFlags, freshPower, freshDegree, freshInvalidData,
                 freshFitError, freshLambdaReset, freshIterations] = fresh;
    // These checks guard the test itself. If a setting happened to equal the default, a copy that
    // forgot it would still compare equal below.
    EXPECT_NE(linear, freshLinear);
    EXPECT_NE(type, freshType);
    EXPECT_NE(count, freshCount);
    EXPECT_NE(coefficients, freshCoefficients);
    EXPECT_NE(uncertainties, freshUncertainties);
    EXPECT_NE(names, freshNames);
    EXPECT_NE(formula, freshFormula);
    EXPECT_NE(fitFlags, freshFitFlags);
    EXPECT_NE(power, freshPower);
    EXPECT_NE(degree, freshDegree);
    EXPECT_NE(invalidData, freshInvalidData);
    EXPECT_NE(fitError, freshFitError);
    EXPECT_NE(lambdaReset, freshLambdaReset);
    EXPECT_NE(iterations, freshIterations);

    std::unique_ptr<GStdObject> snapshot(model->Clone());
    auto* snapshotModel = dynamic_cast<GFunctionModel*>(snapshot.get());
    ASSERT_NE(snapshotModel, nullptr);
    EXPECT_EQ(snapshotModel->GetFields(), model->GetFields());

    // Starts as another type, so its formula, names and coefficient count have to be overwritten
    // rather than match by chance.
    GFunctionModel* restored = BuiltIn(GFunctionModel::kQuadratic);
    restored->CopyDataFrom(snapshot.get());
    EXPECT_EQ(restored->GetFields(), model->GetFields());

    GFunctionModel copy;
    copy.CopyFrom(model);
    EXPECT_EQ(copy.GetFields(), model->GetFields());
    EXPECT_EQ(copy.GetParameterNames(), (std::vector<std::string>{"m(Slope)", "b(Y-Intercept)"}));
}
