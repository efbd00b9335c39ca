// Feeds arbitrary bytes to the reading of the page setup kept beside the preferences: the bytes,
// cut at the first line end, are the stored paper and margins. Whatever they hold, the printer
// of the next start keeps margins that leave room to print, and what it then stores reads back
// to the same paper and margins.
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "GSource/Core/GPreferences.h"
#include "Platform/Qt/QtPrinter.h"
#include "WSource/Shell/CWinPageSetupSettings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool Same(const QMarginsF& a, const QMarginsF& b)
{
    // The stored text keeps six figures of the millimetres.
    constexpr double kTolerance = 0.01 / 25.4;
    return std::abs(a.left() - b.left()) < kTolerance && std::abs(a.top() - b.top()) < kTolerance &&
           std::abs(a.right() - b.right()) < kTolerance &&
           std::abs(a.bottom() - b.bottom()) < kTolerance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = std::min(bytes.find('\n'), bytes.size());
    MemoryPreferenceStore store;
    Platform::PreferenceStore* previous = Platform::InstallPreferenceStore(&store);
    const std::string path = GetPreferenceKeyPath(GPreferenceSection::kPageSetup);
    store.WriteValue(path, "Paper", bytes.substr(0, lineEnd));
    store.WriteValue(path, "Margins", lineEnd < bytes.size() ? bytes.substr(lineEnd + 1) : "");

    Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
    CWinPageSetupSettings::Load(printer);
    const QMarginsF margins = Platform::ToQMarginsF(printer.GetMarginsInInches());
    const QSizeF paper = QPageSize(static_cast<QPageSize::PageSizeId>(printer.GetPaperSizeID()))
                             .size(QPageSize::Inch);
    const double shorter = std::min(paper.width(), paper.height());
    Require(std::isfinite(margins.left()) && margins.left() >= 0.0 &&
            std::isfinite(margins.top()) && margins.top() >= 0.0 &&
            std::isfinite(margins.right()) && margins.right() >= 0.0 &&
            std::isfinite(margins.bottom()) && margins.bottom() >= 0.0);
    Require(margins.left() + margins.right() < shorter &&
            margins.top() + margins.bottom() < shorter);
    Require(printer.GetMetrics().printableWidth > 0 && printer.GetMetrics().printableHeight > 0);

    // Written and read again, the page setup comes back the same.
    CWinPageSetupSettings::Save(printer, true);
    Platform::QtPrinter again(Platform::QtPrinter::Choice::PDF);
    CWinPageSetupSettings::Load(again);
    Require(again.GetPaperSizeID() == printer.GetPaperSizeID());
    Require(again.HasChosenMargins() == printer.HasChosenMargins());
    Require(Same(Platform::ToQMarginsF(again.GetMarginsInInches()), margins));
    Require(CWinPageSetupSettings::LoadPortrait() == true);

    Platform::InstallPreferenceStore(previous);
    return 0;
}
