// Feeds arbitrary bytes to the readers of documents and text files: the document stream reader
// in the loop shape objects use, the colour and number readers and the text file format guess.
// Besides crashes it checks a few properties that must hold for any input.
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Sources/GTextFileFormat.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool IsBlock(int tag)
{
    return tag == GXMBLTag::kDocument || tag == GXMBLTag::kDataSet ||
           tag == GXMBLTag::kDataColumn || tag == GXMBLTag::kPage || tag == GXMBLTag::kFont;
}

void ReadBlock(GFileIO& reader, int depth)
{
    for (int tag = reader.ReadTag(); tag != -1 && tag != -3 && tag != GXMBLTag::kStop;
         tag = reader.ReadTag()) {
        if (IsBlock(tag) && depth < 64) {
            ReadBlock(reader, depth + 1);
        } else if (tag >= 0) {
            const std::string contents = reader.ReadContents();
            Require(ToValidUtf8(contents) == contents);
            StringToColor(contents);
            TextToDouble(contents);
        } else {
            reader.SkipTag(tag);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::istringstream document(bytes);
    GFileIO reader(&document);
    ReadBlock(reader, 0);

    const std::string text = ToValidUtf8(bytes);
    Require(ToValidUtf8(text) == text);
    if (text.find("&#") == std::string::npos)
        Require(DecodeSpecialCharacters(EncodeSpecialCharacters(text)) == text);

    double value = 0.0;
    if (ParseDouble(bytes, &value)) {
        Require(std::isfinite(value) && std::fabs(value) <= 1e25);
        // Seventeen significant figures bring every stored value back exactly.
        Require(TextToDouble(NumberToDocumentText(value, 17, kNumberFormatSignificantFigures)) ==
                value);
        NumberToText(value, static_cast<int>(size % 20), static_cast<int>(size % 4));
    } else {
        Require(std::isnan(value));
    }
    TextToLong(bytes, 0);

    std::istringstream fields(bytes);
    CountFieldsInFirstLine(fields);
    const int format = DetectTextFileFormat(fields);
    Require(format >= 1 && format <= 4);

    const std::string normalized = NormalizeLineEndings(bytes);
    for (std::size_t i = 0; i < normalized.size(); ++i) {
        if (normalized[i] == '\r')
            Require(i + 1 < normalized.size() && normalized[i + 1] == '\n');
        if (normalized[i] == '\n')
            Require(i > 0 && normalized[i - 1] == '\r');
    }
    return 0;
}
