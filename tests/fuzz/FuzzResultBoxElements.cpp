// Feeds arbitrary bytes to the element readers of the result boxes: the legend, the examine
// read-out, a range box (bounds, owner link, font, range, trace and base, precision) and the
// integral, statistics and fit boxes (the fit's model, column, error, method and flags). Besides
// crashes it checks that the range read is finite and that what each box writes of what it read
// reads back to the same text.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperDataStatistics.h"
#include "GSource/Graphs/GUIHelperLegend.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

// The range box part alone, as the fit, integral and statistics boxes build on it.
class RangeBox : public GUIHelperData {
public:
    RangeBox() { Initialize(); }
};

// What the box writes, without its block's begin and end tags and without the ID element's
// line, which a new object replaces with its own.
template <class Box>
std::string ReadAndWrite(const std::string& text)
{
    Box box;
    std::istringstream in(text);
    GFileIO reader(&in);
    box.ReadFromXMBL(reader);
    FlushAsyncMessages();
    if constexpr (std::is_base_of_v<GUIHelperData, Box>)
        Require(std::isfinite(box.GetRangeMin()) && std::isfinite(box.GetRangeMax()));
    if constexpr (std::is_same_v<Box, GUIHelperDataCurveFit>)
        Require(std::isfinite(box.GetFitError()) && !box.IsFitValid());
    Require(box.GetBroadcastingCounter() == 1);

    GFileIO resetDepth;
    std::ostringstream out;
    box.WriteToXMBL(out);
    std::string written = out.str();
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
    if (!std::is_same_v<Box, RangeBox>) {
        const std::size_t open = written.find('\n');
        const std::size_t close = written.rfind("</");
        if (open != std::string::npos && close != std::string::npos && close > open)
            written = written.substr(open + 1, close - open - 1);
    }
    return written;
}

template <class Box>
void CheckRoundTrip(const std::string& bytes, const std::string& endTag)
{
    const std::string once = ReadAndWrite<Box>(bytes + "\n" + endTag + "\n");
    const std::string twice = ReadAndWrite<Box>(once + endTag + "\n");
    Require(once == twice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip<GUIHelperLegend>(bytes, "</PageHelperLegend>");
    CheckRoundTrip<GUIHelperPointsTangent>(bytes, "</PageHelperPointsTangent>");
    CheckRoundTrip<RangeBox>(bytes, "</PageHelperDataIntegral>");
    CheckRoundTrip<GUIHelperDataIntegral>(bytes, "</PageHelperDataIntegral>");
    CheckRoundTrip<GUIHelperDataStatistics>(bytes, "</PageHelperDataStatistics>");
    CheckRoundTrip<GUIHelperDataCurveFit>(bytes, "</PageHelperDataCurveFit>");
    return 0;
}
