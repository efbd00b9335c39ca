// Feeds arbitrary bytes to the readers of a data set's element (with its columns and models)
// and of a calculated-column source's element (with its data pipes), as a document or a
// pasted fragment would hold them. Whatever the bytes, reading must end cleanly, and what was
// read must write out again; what a data set writes must read back to the same text.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

std::string ReadAndWriteDataSet(const std::string& text)
{
    GDataSet set;
    std::istringstream in(text);
    GFileIO reader(&in);
    if (reader.ReadTag() == GXMBLTag::kDataSet)
        set.ReadFromXMBL(reader);
    FlushAsyncMessages();
    // Models read from a document are evaluated for drawing at once.
    for (GStdObject* child : set.GetChildren())
        if (auto* model = dynamic_cast<GFunctionModel*>(child))
            for (double x : {-1.0, 0.0, 2.5})
                (void)model->Evaluate(x);
    GFileIO resetDepth;
    std::ostringstream out;
    set.WriteToXMBL(out);
    return out.str();
}

// The text without its ID elements: an identifier that is no usable one is replaced by a new
// one at every reading.
std::string WithoutIDs(std::string text)
{
    for (std::size_t from = text.find("<ID>"); from != std::string::npos;
         from = text.find("<ID>", from)) {
        const std::size_t to = text.find("</ID>", from);
        if (to == std::string::npos)
            break;
        text.erase(from, to + 5 - from);
    }
    return text;
}

// Reads the text and writes what was read; what is written then must read back to the same
// text. The first reading may still normalise (a function model is named after its formula
// once its type is read), so stability is required from the first written text on.
void CheckDataSetRoundTrip(const std::string& text)
{
    const std::string once = ReadAndWriteDataSet(text);
    const std::string twice = ReadAndWriteDataSet(once);
    const std::string thrice = ReadAndWriteDataSet(twice);
    Require(WithoutIDs(twice) == WithoutIDs(thrice));
}

void ReadAndWriteSource(const std::string& text)
{
    GCalcColumnSource source;
    std::istringstream in(text);
    GFileIO reader(&in);
    if (reader.ReadTag() == GXMBLTag::kCalcColumnSource)
        source.ReadFromXMBL(reader);
    GFileIO resetDepth;
    std::ostringstream out;
    source.WriteToXMBL(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckDataSetRoundTrip(bytes);
    CheckDataSetRoundTrip("<DataSet>\n  <DataSetName>" + bytes +
                          "</DataSetName>\n  <DataColumn>\n" + bytes +
                          "  </DataColumn>\n</DataSet>\n");
    CheckDataSetRoundTrip("<DataSet>\n  <FunctionModel>\n" + bytes +
                          "  </FunctionModel>\n</DataSet>\n");
    ReadAndWriteSource(bytes);
    ReadAndWriteSource("<CalcColumnSource>\n<DataPipe>" + bytes +
                       "</DataPipe>\n</CalcColumnSource>\n");
    return 0;
}
