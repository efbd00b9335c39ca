/*
 * Writes the page setup to the preferences as readable text and turns it back into values,
 * checking what it reads before use. Save writes through OSWritePreference; Load and LoadPortrait
 * read through Stored. Load sets the paper before it looks at the margins, because these are
 * measured against the paper the printer then has. Margins are millimetres in the stored text and
 * inches at the printer, so both directions convert by kMillimetresPerInch.
 */
#include "WSource/Shell/CWinPageSetupSettings.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "GSource/Core/GPreferences.h"
#include "Platform/Qt/QtPrinter.h"

namespace {

constexpr const char* kPaperName = "Paper";
// "Portrait" or "Landscape".
constexpr const char* kOrientationName = "Orientation";
constexpr const char* kPortraitText = "Portrait";
constexpr const char* kLandscapeText = "Landscape";
// Left, top, right and bottom, in millimetres, separated by blanks.
constexpr const char* kMarginsName = "Margins";
constexpr double kMillimetresPerInch = 25.4;
// What the margins must leave of the paper's shorter side.
constexpr double kLeastPrintableInches = 1.0;

std::optional<std::string> Stored(const char* name)
{
    std::string text;
    if (!OSReadPreference(&text, GPreferenceSection::kPageSetup, name))
        return std::nullopt;
    return text;
}

// A standard paper named by its key ("A4", "Letter"); none for anything else.
std::optional<QPageSize::PageSizeId> PaperNamed(const std::string& key)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        // Custom stands for no fixed dimensions, so a stored key cannot select it.
        if (size != QPageSize::Custom && QPageSize::key(size).toStdString() == key)
            return size;
    }
    return std::nullopt;
}

// Exactly four non-negative numbers in millimetres; none when the text is anything else.
std::optional<std::array<double, 4>> MarginsIn(const std::string& text)
{
    std::array<double, 4> margins{};
    const char* next = text.data();
    const char* const end = text.data() + text.size();
    for (double& margin : margins) {
        // from_chars does not skip blanks itself, so those before each number are stepped over
        // here.
        while (next != end && *next == ' ')
            ++next;
        const auto [stop, error] = std::from_chars(next, end, margin);
        // from_chars also reads "inf" and "nan", which isfinite turns away.
        if (error != std::errc() || !std::isfinite(margin) || margin < 0.0)
            return std::nullopt;
        next = stop;
    }
    while (next != end && *next == ' ')
        ++next;
    // Anything left over refuses the whole text: "10 10 10 10 5" gives none, while blanks after
    // the fourth number pass.
    if (next != end)
        return std::nullopt;
    return margins;
}

// Both sums are held against the shorter side, so the answer holds for portrait and landscape
// alike. A4 is about 8.27 inches wide, so left and right together may take about 7.27 inches, and
// so may top and bottom.
bool LeaveRoomOn(QPageSize::PageSizeId paper, const QMarginsF& inches)
{
    const QSizeF size = QPageSize(paper).size(QPageSize::Inch);
    const double shorter = std::min(size.width(), size.height());
    return inches.left() + inches.right() <= shorter - kLeastPrintableInches &&
           inches.top() + inches.bottom() <= shorter - kLeastPrintableInches;
}

std::string MarginsText(const QMarginsF& inches)
{
    std::ostringstream text;
    // The classic locale writes the decimal point as from_chars expects it, whatever locale the
    // program runs in.
    text.imbue(std::locale::classic());
    text << inches.left() * kMillimetresPerInch << ' ' << inches.top() * kMillimetresPerInch << ' '
         << inches.right() * kMillimetresPerInch << ' ' << inches.bottom() * kMillimetresPerInch;
    return text.str();
}

}  // namespace

void CWinPageSetupSettings::Load(Platform::Printer& printer)
{
    const std::optional<std::string> paperKey = Stored(kPaperName);
    const std::optional<QPageSize::PageSizeId> paper =
        paperKey ? PaperNamed(*paperKey) : std::nullopt;
    if (paper)
        printer.SetPaperSizeID(*paper);
    const std::optional<std::string> marginsText = Stored(kMarginsName);
    const std::optional<std::array<double, 4>> millimetres =
        marginsText ? MarginsIn(*marginsText) : std::nullopt;
    if (!millimetres)
        return;
    const auto& [left, top, right, bottom] = *millimetres;
    const QMarginsF inches(left / kMillimetresPerInch, top / kMillimetresPerInch,
                           right / kMillimetresPerInch, bottom / kMillimetresPerInch);
    // The paper is asked of the printer, not taken from the stored key: without a usable key the
    // margins are checked against the paper it already has.
    if (LeaveRoomOn(static_cast<QPageSize::PageSizeId>(printer.GetPaperSizeID()), inches))
        printer.SetMarginsInInches(Platform::FromQMarginsF(inches));
}

std::optional<bool> CWinPageSetupSettings::LoadPortrait()
{
    const std::optional<std::string> text = Stored(kOrientationName);
    // A missing text compares unequal to both words and ends as none.
    if (text == kPortraitText)
        return true;
    if (text == kLandscapeText)
        return false;
    return std::nullopt;
}

void CWinPageSetupSettings::Save(const Platform::Printer& printer, bool portrait)
{
    OSWritePreference(GPreferenceSection::kPageSetup, kOrientationName,
                      portrait ? kPortraitText : kLandscapeText);
    const auto paper = static_cast<QPageSize::PageSizeId>(printer.GetPaperSizeID());
    // A custom paper is not written, and the paper stored earlier stays; the same goes for margins
    // nobody chose.
    if (paper != QPageSize::Custom)
        OSWritePreference(GPreferenceSection::kPageSetup, kPaperName,
                          QPageSize::key(paper).toStdString());
    if (printer.HasChosenMargins())
        OSWritePreference(GPreferenceSection::kPageSetup, kMarginsName,
                          MarginsText(Platform::ToQMarginsF(printer.GetMarginsInInches())));
}
