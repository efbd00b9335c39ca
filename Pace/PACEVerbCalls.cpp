/*
 * Runs a verb's handler on evaluated arguments and stores the result in an output value. The
 * verb's signature code selects both the form of handler to fetch and the way the arguments are
 * prepared. CallVerb serves the one-argument codes and adapts the argument to the handler, by
 * mapping, flattening or wrapping it. CallVerbWithArguments serves the other codes and mostly
 * demands exact kinds. Both return false for a code they do not serve, and throw when the handler
 * is absent or of the wrong form.
 */
#include "Pace/PACEVerbCalls.h"

#include "Pace/PACEBuiltinFunctions.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVectorPool.h"
#include "Pace/PACEWord.h"

namespace PACE {

namespace {

// The verb's handler in the requested form. A variant that holds another form gives a null
// pointer, and one that holds the right form may still be empty; both are refused as a bad
// address.
template <class Handler>
Handler RequireHandler(const Word& verb)
{
    const Handler* handler = std::get_if<Handler>(&verb.GetHandler());
    if (!handler || !*handler)
        throw Exception(kError_BadAddress);
    return *handler;
}

// A real becomes a one-element vector, and a matrix is flattened through MakeArray.
RealVector AsVector(const PACEValueData& a)
{
    if (a.kind == kKind_Vector)
        return a.vector;
    if (a.kind == kKind_Matrix)
        return MakeArray({a});
    return {a.real};
}

// A vector becomes a single row, so [1,2,3] turns into [[1,2,3]], and a real becomes a 1 by 1
// matrix.
RealMatrix AsMatrix(const PACEValueData& a)
{
    if (a.kind == kKind_Matrix)
        return a.matrix;
    if (a.kind == kKind_Vector)
        return {a.vector};
    return {{a.real}};
}

// The first entry of a value, NaN when it has none.
double FirstEntry(const PACEValueData& a)
{
    if (a.kind == kKind_Vector)
        return a.vector.empty() ? GetNaN() : a.vector.front();
    if (a.kind == kKind_Matrix)
        return (a.matrix.empty() || a.matrix.front().empty()) ? GetNaN() : a.matrix.front().front();
    return a.real;
}

// Calls f once per row, in order, so result k belongs to row k.
template <class Result, class F>
std::vector<Result> MapRows(const RealMatrix& rows, F f)
{
    std::vector<Result> results;
    results.reserve(rows.size());
    for (const auto& row : rows)
        results.push_back(f(row));
    return results;
}

// Uses up the argument data: some cases change it in place or move it into the output, so the
// caller must not read it afterwards. The result is false only for a code without a case here.
bool CallOneArgument(int code, const Word& verb, PACEValueData& a, PACEValue_omni& output)
{
    switch (code) {
    case kSignature_RealToReal: {
        const auto f = RequireHandler<RealToReal>(verb);
        if (a.kind == kKind_Real) {
            output.SetReal(f(a.real));
        } else if (a.kind == kKind_Vector) {
            // The elements are overwritten in their own storage, which then moves to the output
            // without a copy.
            for (double& x : a.vector)
                x = f(x);
            output.SetVector(std::move(a.vector));
        } else {
            for (auto& row : a.matrix)
                for (double& x : row)
                    x = f(x);
            output.SetMatrix(std::move(a.matrix));
        }
        return true;
    }
    case kSignature_VectorToReal: {
        const auto f = RequireHandler<VectorToReal>(verb);
        // A matrix is reduced row by row: with a summing function [[1,2],[3,4]] gives the vector
        // [3,7]. A real is passed as a vector of one element.
        if (a.kind == kKind_Matrix)
            output.SetVector(MapRows<double>(a.matrix, f));
        else
            output.SetReal(f(AsVector(a)));
        return true;
    }
    case kSignature_MatrixToReal:
        output.SetReal(RequireHandler<MatrixToReal>(verb)(AsMatrix(a)));
        return true;
    case kSignature_RealToVector: {
        const auto f = RequireHandler<RealToVector>(verb);
        if (a.kind == kKind_Real) {
            output.SetVector(f(a.real));
            return true;
        }
        // One row per vector element, or per matrix entry taken row after row.
        RealMatrix rows;
        // The shape of a matrix argument is lost here: a 2 by 2 matrix and a function returning 3
        // elements give 4 rows of 3.
        for (double x : AsVector(a))
            rows.push_back(f(x));
        output.SetMatrix(rows);
        return true;
    }
    case kSignature_VectorToVector: {
        const auto f = RequireHandler<VectorToVector>(verb);
        if (a.kind == kKind_Matrix)
            output.SetMatrix(MapRows<RealVector>(a.matrix, f));
        else
            output.SetVector(f(AsVector(a)));
        return true;
    }
    case kSignature_MatrixToVector:
        output.SetVector(RequireHandler<MatrixToVector>(verb)(AsMatrix(a)));
        return true;
    case kSignature_RealToMatrix:
        // Only the first entry counts; the rest of a vector or matrix is ignored, and an empty one
        // passes NaN.
        output.SetMatrix(RequireHandler<RealToMatrix>(verb)(FirstEntry(a)));
        return true;
    case kSignature_VectorToMatrix:
        output.SetMatrix(RequireHandler<VectorToMatrix>(verb)(AsVector(a)));
        return true;
    case kSignature_MatrixToMatrix:
        output.SetMatrix(RequireHandler<MatrixToMatrix>(verb)(AsMatrix(a)));
        return true;
    // This case needs no handler, so the verb's handler is not looked at.
    case kSignature_Identity: output.SetValueData(std::move(a)); return true;
    default: return false;
    }
}

// Whether the handler has the form the one-argument signature code calls.
bool HandlerFits(int code, const VerbHandler& handler)
{
    // Makes the same tests as RequireHandler but answers instead of throwing, so that CallVerb can
    // decide before it gives up any data. The form is tested first because std::get throws on a
    // variant holding another one.
    switch (code) {
    case kSignature_RealToReal:
        return std::holds_alternative<RealToReal>(handler) && std::get<RealToReal>(handler);
    case kSignature_VectorToReal:
        return std::holds_alternative<VectorToReal>(handler) && std::get<VectorToReal>(handler);
    case kSignature_MatrixToReal:
        return std::holds_alternative<MatrixToReal>(handler) && std::get<MatrixToReal>(handler);
    case kSignature_RealToVector:
        return std::holds_alternative<RealToVector>(handler) && std::get<RealToVector>(handler);
    case kSignature_VectorToVector:
        return std::holds_alternative<VectorToVector>(handler) && std::get<VectorToVector>(handler);
    case kSignature_MatrixToVector:
        return std::holds_alternative<MatrixToVector>(handler) && std::get<MatrixToVector>(handler);
    case kSignature_RealToMatrix:
        return std::holds_alternative<RealToMatrix>(handler) && std::get<RealToMatrix>(handler);
    case kSignature_VectorToMatrix:
        return std::holds_alternative<VectorToMatrix>(handler) && std::get<VectorToMatrix>(handler);
    case kSignature_MatrixToMatrix:
        return std::holds_alternative<MatrixToMatrix>(handler) && std::get<MatrixToMatrix>(handler);
    case kSignature_Identity: return true;
    default: return false;
    }
}

// Must list the same codes as CallOneArgument and HandlerFits: a code absent here is turned away
// by CallVerb before either of them is reached.
bool IsOneArgumentCode(int code)
{
    switch (code) {
    case kSignature_RealToReal:
    case kSignature_VectorToReal:
    case kSignature_MatrixToReal:
    case kSignature_RealToVector:
    case kSignature_VectorToVector:
    case kSignature_MatrixToVector:
    case kSignature_RealToMatrix:
    case kSignature_VectorToMatrix:
    case kSignature_MatrixToMatrix:
    case kSignature_Identity: return true;
    default: return false;
    }
}

}  // namespace

bool CallVerb(PACEValue* argument, PACEValue_omni* output, const Word* verb)
{
    // Comes before the pointer test, so a verb of another signature gives false even when the
    // argument or output is null.
    if (!verb || !IsOneArgumentCode(verb->GetRef()))
        return false;
    if (!argument || !output)
        throw Exception(kError_BadAddress);
    const PACEValue* value = argument;
    // An omni value is only a wrapper; the kind that matters is that of the value it currently
    // holds.
    if (value->GetType() == kValue_Omni)
        value = &static_cast<const PACEValue_omni*>(value)->GetCurrentValue();
    // Anything outside this range of types is left to the caller, with the output untouched.
    if (value->GetType() < kValue_Real || value->GetType() > kValue_Matrix)
        return false;
    // The argument is read completely before the output, which may be the same value, is
    // written. The evaluator's own temporary is taken over instead of copied, once the
    // handler is known to fit.
    if (argument != output && value->GetType() == kValue_Vector &&
        verb->GetRef() == kSignature_RealToReal &&
        HandlerFits(verb->GetRef(), verb->GetHandler())) {
        // A vector read in place (a variable): the function writes straight into new storage
        // instead of into a copy.
        const auto f = std::get<RealToReal>(verb->GetHandler());
        // A reference to the argument's own elements, so it has to stay valid until the last block
        // has been computed.
        const RealVector& source = static_cast<const PACEValue_realvector*>(value)->GetData();
        RealVector out = VectorPool::TakeRoom(source.size());
        // TakeRoom has already provided the room, so appending does not reallocate. For 1000
        // elements the function below runs twice, with first 0 and count 512, then first 512 and
        // count 488.
        AppendInBlocks(out, source.size(),
                       [&](std::size_t first, std::size_t count, double* block) {
                           // The block restarts at 0 each time while first moves through the
                           // source, so block[0] of the second run comes from source[512].
                           for (std::size_t i = 0; i < count; ++i)
                               block[i] = f(source[first + i]);
                       });
        output->SetVector(std::move(out));
        return true;
    }
    PACEValueData a;
    // Data is taken out of the output only when the handler fits. Otherwise the value is read
    // through ToData, and the exception that RequireHandler then throws finds the output still
    // holding its value.
    if (argument == output && HandlerFits(verb->GetRef(), verb->GetHandler()))
        a = output->TakeData();
    else
        a = value->ToData();
    return CallOneArgument(verb->GetRef(), *verb, a, *output);
}

namespace {

// Refuses, as error 11, arguments whose number or kinds differ from the signature's.
void RequireKinds(const ValueDataList& arguments, std::initializer_list<int> kinds)
{
    // The count has to match before the loop, which indexes the arguments by position without a
    // bounds check.
    if (arguments.size() != kinds.size())
        throw Exception(kError_ArgumentMismatch);
    std::size_t i = 0;
    for (int kind : kinds)
        if (arguments[i++].kind != kind)
            throw Exception(kError_ArgumentMismatch);
}

// Short names that let the kind lists below read like signatures: {R, R, V} asks for a real, a
// real and a vector.
constexpr int R = kKind_Real;
constexpr int V = kKind_Vector;

}  // namespace

// Unlike CallVerb, this does not map a function over rows or elements. Most cases fetch the
// handler first, so a missing handler is reported ahead of wrong arguments. The output is set only
// after the handler has returned, so an exception from the checks or the handler leaves it
// unchanged.
bool CallVerbWithArguments(PACEValue_omni* output, const ValueDataList& arguments, const Word* verb)
{
    if (!verb)
        return false;
    if (!output)
        throw Exception(kError_BadAddress);
    const Word& word = *verb;
    const auto& a = arguments;
    switch (word.GetRef()) {
    case kSignature_RealRealToReal: {
        const auto f = RequireHandler<RealRealToReal>(word);
        RequireKinds(a, {R, R});
        output->SetReal(f(a[0].real, a[1].real));
        return true;
    }
    case kSignature_RealRealToVector: {
        const auto f = RequireHandler<RealRealToVector>(word);
        RequireKinds(a, {R, R});
        output->SetVector(f(a[0].real, a[1].real));
        return true;
    }
    case kSignature_RealVectorToVector: {
        const auto f = RequireHandler<RealVectorToVector>(word);
        RequireKinds(a, {R, V});
        output->SetVector(f(a[0].real, a[1].vector));
        return true;
    }
    case kSignature_VectorVectorToVector: {
        const auto f = RequireHandler<VectorVectorToVector>(word);
        RequireKinds(a, {V, V});
        output->SetVector(f(a[0].vector, a[1].vector));
        return true;
    }
    case kSignature_RealRealToMatrix: {
        const auto f = RequireHandler<RealRealToMatrix>(word);
        RequireKinds(a, {R, R});
        output->SetMatrix(f(a[0].real, a[1].real));
        return true;
    }
    case kSignature_RealValuesToMatrix: {
        const auto f = RequireHandler<RealVectorToMatrix>(word);
        // At least one value must follow the leading real, but there is no upper limit on how
        // many.
        if (a.size() < 2 || a[0].kind != R)
            throw Exception(kError_ArgumentMismatch);
        // A lone vector is passed on as it is, while other arguments are joined by MakeArray: (2,
        // [1,3]) and (2, 1, 3) are two ways to supply the values.
        const RealVector values = (a.size() == 2 && a[1].kind == V)
                                      ? a[1].vector
                                      : MakeArray(ValueDataList(a.begin() + 1, a.end()));
        output->SetMatrix(f(a[0].real, values));
        // The only case here whose success depends on pending errors; the output has already been
        // written when it returns false.
        return !ErrorsPending();
    }
    case kSignature_VectorVectorToMatrix: {
        const auto f = RequireHandler<VectorVectorToMatrix>(word);
        RequireKinds(a, {V, V});
        output->SetMatrix(f(a[0].vector, a[1].vector));
        return true;
    }
    case kSignature_RealRealVectorToMatrix: {
        const auto f = RequireHandler<RealRealVectorToMatrix>(word);
        RequireKinds(a, {R, R, V});
        output->SetMatrix(f(a[0].real, a[1].real, a[2].vector));
        return true;
    }
    case kSignature_RealRealToData: {
        const auto f = RequireHandler<RealRealToData>(word);
        RequireKinds(a, {R, R});
        // The handler returns complete value data, so its result decides the kind of the output.
        output->SetValueData(f(a[0].real, a[1].real));
        return true;
    }
    case kSignature_VectorRealToData: {
        const auto f = RequireHandler<VectorRealToData>(word);
        RequireKinds(a, {V, R});
        output->SetValueData(f(a[0].vector, a[1].real));
        return true;
    }
    case kSignature_VectorVectorToData: {
        const auto f = RequireHandler<VectorVectorToData>(word);
        RequireKinds(a, {V, V});
        output->SetValueData(f(a[0].vector, a[1].vector));
        return true;
    }
    case kSignature_DataDataToData: {
        const auto f = RequireHandler<DataDataToData>(word);
        // Only the count is checked; the handler receives both values with their kinds and must
        // deal with each combination itself.
        if (a.size() != 2)
            throw Exception(kError_ArgumentMismatch);
        output->SetValueData(f(a[0], a[1]));
        return true;
    }
    case kSignature_DataListToData:
        // The whole list is handed over unchecked, even an empty one, so the handler has to test
        // the count and kinds.
        output->SetValueData(RequireHandler<DataListToData>(word)(a));
        return true;
    default: return false;
    }
}

}  // namespace PACE
