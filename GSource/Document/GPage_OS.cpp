// GPage: the window half. Drawing on the screen (through a memory image, with the sheet of
// paper around the page in page-layout view) and on printer pages, printing graphs a sheet
// each, the page footer, the page objects on the clipboard, and the page-options command.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GRectOperations.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageFooter.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GClipboardDIB.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/PageObjects/GUIObject.h"
#include "Platform/Clipboard.h"
#include "Platform/MessageBoxes.h"
#include "Platform/Printer.h"
#include "Resources/StringIDs.h"

using Platform::Canvas;
using Platform::CanvasRect;

namespace {

constexpr int kNamedWhite = 41;
constexpr int kPageLayoutView = 3;
constexpr int32_t kCursorCanDrop = 12;
constexpr int32_t kCursorCannotDrop = 18;
constexpr double kPrintInset = 0.1;  // inches kept free around printed objects
constexpr unsigned kFooterFormat =
    Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE;

void Fill(Canvas* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int color)
{
    dc->FillSolidRect(CanvasRect{left, top, right, bottom}, NamedColorToCOLORREF(color));
}

GDocument* CurrentDocument()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDocument() : nullptr;
}

GOSWindow* ViewWindow()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GMainWindow* mainWindow = brain != nullptr ? brain->GetMainWindow() : nullptr;
    return mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
}

void ShowClipboardError() { MessageBoxOK(LoadResourceString(GStringID::kClipboardError)); }

// Every page object of the list and, depth first, all it holds (group members).
void CollectWithDescendants(GStdObject* object, std::vector<GUIObject*>* out)
{
    if (auto* page = dynamic_cast<GUIObject*>(object))
        out->push_back(page);
    for (GStdObject* child : *object->GetChildList())
        CollectWithDescendants(child, out);
}

// The rectangle of the union's proportions, as large as fits the printable page, centred in
// it across the direction with room to spare, then inset.
GDoubleRect FitUnionOntoPage(const GDoubleRect& pageRect, const GDoubleRect& unionRect)
{
    double factor = pageRect.Height() / unionRect.Height();
    const bool widthLimits = pageRect.Width() < unionRect.Width() * factor;
    if (widthLimits)
        factor = pageRect.Width() / unionRect.Width();
    const double width = unionRect.Width() * factor;
    const double height = unionRect.Height() * factor;
    GDoubleRect target(pageRect.left, pageRect.top, pageRect.left + width, pageRect.top + height);
    if (widthLimits)
        target.Offset(0.0, (pageRect.Height() - height) / 2.0);
    else
        target.Offset((pageRect.Width() - width) / 2.0, 0.0);
    target.Inset(kPrintInset);
    return target;
}

double MapCoordinate(double value, double fromStart, double fromLength, double toStart,
                     double toLength)
{
    return toStart + (value - fromStart) * (toLength / fromLength);
}

GDoubleRect MapRect(const GDoubleRect& bounds, const GDoubleRect& from, const GDoubleRect& to)
{
    GDoubleRect mapped;
    mapped.left = MapCoordinate(bounds.left, from.left, from.Width(), to.left, to.Width());
    mapped.right = MapCoordinate(bounds.right, from.left, from.Width(), to.left, to.Width());
    mapped.top = MapCoordinate(bounds.top, from.top, from.Height(), to.top, to.Height());
    mapped.bottom = MapCoordinate(bounds.bottom, from.top, from.Height(), to.top, to.Height());
    return mapped;
}

// A result box is as large as its text, which prints at its own size whatever the scale: the
// box keeps its size around the centre the fitting gives it (scaled down, its text would no
// longer fit, and a box that does not fit is not drawn), and stays on its graph when it stood
// on it.
GDoubleRect KeepSizeOnPrintedOwner(GUIObject* box,
                                   const std::map<GUIObject*, GDoubleRect>& screenBounds,
                                   const std::map<GUIObject*, GDoubleRect>& printedBounds)
{
    const GDoubleRect& screen = screenBounds.at(box);
    const GDoubleRect& printed = printedBounds.at(box);
    const double halfWidth = screen.Width() / 2.0;
    const double halfHeight = screen.Height() / 2.0;
    const double centreX = (printed.left + printed.right) / 2.0;
    const double centreY = (printed.top + printed.bottom) / 2.0;
    const GDoubleRect kept(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth,
                           centreY + halfHeight);
    auto* owner = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(box->GetSubordinateToID()));
    const auto ownerScreen = screenBounds.find(owner);
    const auto ownerPrinted = printedBounds.find(owner);
    if (owner == nullptr || ownerScreen == screenBounds.end() ||
        ownerPrinted == printedBounds.end() || !screen.IsInside(ownerScreen->second))
        return kept;
    return kept.MovedInside(ownerPrinted->second);
}

bool Overlap(const GDoubleRect& a, const GDoubleRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Moves `later` off `earlier` the way it lay apart from it on the screen (below, right or left
// of it), by the gap it had there.
GDoubleRect SeparatedLikeOnScreen(const GDoubleRect& later, const GDoubleRect& earlier,
                                  const GDoubleRect& laterScreen, const GDoubleRect& earlierScreen)
{
    GDoubleRect moved = later;
    if (laterScreen.top >= earlierScreen.bottom)
        moved.Offset(0.0, earlier.bottom + (laterScreen.top - earlierScreen.bottom) - later.top);
    else if (laterScreen.left >= earlierScreen.right)
        moved.Offset(earlier.right + (laterScreen.left - earlierScreen.right) - later.left, 0.0);
    else if (laterScreen.right <= earlierScreen.left)
        moved.Offset(earlier.left - (earlierScreen.left - laterScreen.right) - later.right, 0.0);
    return moved;
}

// Result boxes keep their size while the page around them shrinks onto the paper, so boxes
// that stood apart on the screen could cover each other's lines on paper. Taken from the top
// of the screen down, each such box moves off the ones before it as it lay apart from them.
void KeepPrintedBoxesApart(const std::map<GUIObject*, GDoubleRect>& screenBounds,
                           std::map<GUIObject*, GDoubleRect>* printedBounds)
{
    std::vector<GUIObject*> boxes;
    for (const auto& [object, bounds] : *printedBounds)
        if (!object->CanResize())
            boxes.push_back(object);
    const auto screenOf = [&screenBounds](GUIObject* box) { return screenBounds.at(box); };
    std::sort(boxes.begin(), boxes.end(), [&screenOf](GUIObject* a, GUIObject* b) {
        const GDoubleRect ra = screenOf(a), rb = screenOf(b);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    for (std::size_t later = 0; later < boxes.size(); ++later) {
        GDoubleRect& printed = printedBounds->at(boxes[later]);
        // A move off one box may land on another before it: again until none is covered (each
        // move only goes on past the box moved off, so at most one round per box before it).
        for (std::size_t round = 0; round < later; ++round) {
            bool moved = false;
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                const GDoubleRect& before = printedBounds->at(boxes[earlier]);
                if (Overlap(printed, before) &&
                    !Overlap(screenOf(boxes[later]), screenOf(boxes[earlier]))) {
                    printed = SeparatedLikeOnScreen(printed, before, screenOf(boxes[later]),
                                                    screenOf(boxes[earlier]));
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
    }
}

}  // namespace

// ---- Screen and printer drawing ----

GDoubleRect GetPageViewExtent(const GPage& page)
{
    GDoubleRect extent = page.GetBounds();
    GDocument* document = CurrentDocument();
    if (document == nullptr || document->GetPageView() != 0 || !page.HasObjects())
        return extent;
    const GDoubleRect objects = page.GetObjectsBoundsUnion();
    extent.right = std::max(extent.right, objects.right);
    extent.bottom = std::max(extent.bottom, objects.bottom);
    return extent;
}

void GPage::OSDraw()
{
    if (m_pCDC == nullptr)
        return;
    if (m_pCDC->IsPrinting())
        OSDrawPrinter();
    else
        OSDrawScreen();
}

void GPage::OSDrawScreen()
{
    Canvas* window = m_pCDC;
    const GRect page = GDrawing::ToScreenPixelRect(GetPageViewExtent(*this));
    const int32_t width = page.Width();
    const int32_t height = page.Height();
    const GPoint origin = GDrawing::GetScreenOrigin();
    // Only what meets the window's clip (the area to repaint) is drawn and copied.
    const CanvasRect area = GRectOperations::Intersection(
        window->GetClipBox(), CanvasRect{origin.x, origin.y, origin.x + width, origin.y + height});
    const int32_t areaWidth = area.right - area.left;
    const int32_t areaHeight = area.bottom - area.top;
    // Drawing through a memory image keeps the page from flickering while objects draw.
    std::unique_ptr<Canvas> memory =
        areaWidth > 0 && areaHeight > 0
            ? window->CreateCompatibleCanvas(areaWidth, areaHeight, false)
            : nullptr;
    if (memory != nullptr) {
        memory->SetViewportOrg(Platform::CanvasPoint{-area.left, -area.top});
        SetCDC(memory.get());
        {
            stSetClipRect clip(memory.get(),
                               CanvasRect{page.left, page.top, page.right + 1, page.bottom + 1});
            stSetClipRect clipToArea(memory.get(), area);
            OSDrawBackground();
            SetDrawingForScreen(true);
            DrawObjectsMeeting(area);
        }
        window->BitBlt(area.left, area.top, areaWidth, areaHeight, *memory, 0, 0);
        SetCDC(window);
    }
    // The in-place editors repaint themselves above the page through their own widgets.

    GRect client;
    if (GApplicationBrain* brain = GetApplicationBrain(); brain && brain->GetMainWindow())
        client = brain->GetMainWindow()->GetViewClientRect();
    CanvasRect c = GDrawing::ClampRect16(client);
    const Platform::CanvasPoint viewport = window->GetViewportOrg();
    c = CanvasRect{c.left - viewport.x, c.top - viewport.y, c.right - viewport.x,
                   c.bottom - viewport.y};
    if (c.left < page.left)
        Fill(window, c.left, c.top, page.left + 1, c.bottom + 1, kNamedWhite);
    if (c.top < page.top)
        Fill(window, c.left, c.top, c.right + 1, page.top + 1, kNamedWhite);
    if (c.right > page.right)
        Fill(window, page.right, c.top, c.right + 1, c.bottom + 1, kNamedWhite);
    if (c.bottom > page.bottom)
        Fill(window, c.left, page.bottom, c.right + 1, c.bottom + 1, kNamedWhite);

    GDocument* document = CurrentDocument();
    if (document != nullptr && document->GetPageView() == kPageLayoutView)
        OSDrawPageLayoutPaper(window, page, GRect(c.left, c.top, c.right, c.bottom));
}

void GPage::DrawObjectsMeeting(const CanvasRect& area)
{
    // Handles, frames and wide edges reach past the bounds.
    const int64_t handleReach = 2 * GUIObject::GetHandleSize();
    for (GUIObject* object : GetObjects()) {
        const GRect r = object->GetScreenPixelBounds();
        const int64_t reach = handleReach + object->GetEdgeOverflow();
        const bool meets = int64_t{std::min(r.left, r.right)} - reach < area.right &&
                           int64_t{std::max(r.left, r.right)} + reach > area.left &&
                           int64_t{std::min(r.top, r.bottom)} - reach < area.bottom &&
                           int64_t{std::max(r.top, r.bottom)} + reach > area.top;
        if (meets)
            object->DrawWithHandles();
    }
}

void GPage::OSDrawPageLayoutPaper(Canvas* dc, const GRect& r, const GRect& c)
{
    const int32_t b = GDrawing::kPageLayoutBorder;
    const GPrinterMargins& margins = GDrawing::GetPrinterMargins();
    const GRect p(r.left - GDrawing::ToScreenPixels(margins.left),
                  r.top - GDrawing::ToScreenPixels(margins.top),
                  r.right + GDrawing::ToScreenPixels(margins.right),
                  r.bottom + GDrawing::ToScreenPixels(margins.bottom));
    const int dark = GDrawing::kNamedColorDarkGray;
    Fill(dc, p.left + b, p.bottom, p.right + b + 1, p.bottom + b + 1, dark);
    Fill(dc, p.right, p.top + b, p.right + b + 1, p.bottom + b + 1, dark);
    Fill(dc, p.left, p.bottom, p.left + b + 1, p.bottom + b + 1, kNamedWhite);
    Fill(dc, p.right, p.top, p.right + b + 1, p.top + b + 1, kNamedWhite);
    Fill(dc, p.left, p.bottom + b, p.right + b + 1, c.bottom + 1, kNamedWhite);
    Fill(dc, p.right + b, c.top, c.right + 1, c.bottom + 1, kNamedWhite);
    Fill(dc, p.left, p.top, r.left, r.bottom, kNamedWhite);
    Fill(dc, r.left, p.top, p.right, r.top, kNamedWhite);
    Fill(dc, r.right, r.top, p.right, p.bottom, kNamedWhite);
    Fill(dc, p.left, r.bottom, r.right, p.bottom, kNamedWhite);
    {
        stSetROP rop(dc, Platform::R2_COPYPEN);
        stSetPen pen(dc, Platform::CanvasPen{Platform::PS_SOLID, 1,
                                             NamedColorToCOLORREF(GDrawing::kNamedColorBlack)});
        dc->MoveTo(p.left, p.top);
        dc->LineTo(p.right, p.top);
        dc->LineTo(p.right, p.bottom);
        dc->LineTo(p.left, p.bottom);
        dc->LineTo(p.left, p.top);
    }
    OSDrawFooter(dc);
}

void GPage::OSDrawPrinter()
{
    Canvas* printer = m_pCDC;
    GDocument* document = CurrentDocument();
    if (document == nullptr || document->GetPageView() == 0) {
        // The objects are fitted onto the printable page, and so is the graph paper under them.
        const GDoubleRect pageBounds = m_Bounds;
        m_Bounds = GDrawing::GetPrinterPageBounds();
        OSDrawBackground();
        m_Bounds = pageBounds;
        PrintObjectsFitted(GetObjects());
    } else {
        CanvasRect clip = GDrawing::ToClampedPixelRect(m_Bounds, true);
        clip.bottom += GDrawing::GetFooterBandHeight(true);
        stSetClipRect guard(printer, clip);
        OSDrawBackground();
        SetDrawingForScreen(false);
        DrawObjects();
    }
    OSDrawFooter(printer);
}

void GPage::PrintObjectsFitted(const GUIObjectList& objects)
{
    Canvas* printer = m_pCDC;
    // Everything the fitting moves is put back exactly afterwards: printing changes nothing in
    // the document and records no undo.
    const GDoubleRect pageBounds = m_Bounds;
    std::vector<GUIObject*> moved;
    for (GUIObject* object : objects) {
        CollectWithDescendants(object, &moved);
        for (GUIObject* box : object->GetSubordinateObjects())
            CollectWithDescendants(box, &moved);
    }
    std::map<GUIObject*, GDoubleRect> savedBounds;
    for (GUIObject* object : moved)
        savedBounds.emplace(object, object->GetBounds());

    const GDoubleRect pageRect = GDrawing::GetPrinterPageBounds();
    const GDoubleRect unionRect = GetObjectsBoundsUnion(objects);
    const bool canScale = unionRect.Width() > 0.0 && unionRect.Height() > 0.0 &&
                          pageRect.Width() > 0.0 && pageRect.Height() > 0.0;
    if (canScale) {
        const GDoubleRect target = FitUnionOntoPage(pageRect, unionRect);
        SetBounds(pageRect);
        std::map<GUIObject*, GDoubleRect> fitted;
        for (const auto& [object, bounds] : savedBounds)
            fitted.emplace(object, MapRect(bounds, unionRect, target));
        std::map<GUIObject*, GDoubleRect> printed = fitted;
        for (auto& [object, bounds] : printed)
            if (!object->CanResize())
                bounds = KeepSizeOnPrintedOwner(object, savedBounds, fitted);
        KeepPrintedBoxesApart(savedBounds, &printed);
        for (const auto& [object, bounds] : printed)
            object->SetBounds(bounds);
    }
    SetDrawingForScreen(false);
    DrawObjects(&objects);
    SetCDC(nullptr);
    SetBounds(pageBounds);
    for (const auto& [object, bounds] : savedBounds)
        object->SetBounds(bounds);
    SetCDC(printer);
}

void GPage::OSDrawBackground()
{
    Canvas* dc = m_pCDC;
    if (dc == nullptr)
        return;
    stSetROP rop(dc, Platform::R2_COPYPEN);
    const bool printing = dc->IsPrinting();
    const CanvasRect r = GDrawing::ToClampedPixelRect(m_Bounds, printing);
    // Paper keeps its own white: of the page's background only the graph paper's lines print.
    if (!printing)
        dc->FillSolidRect(r, ColorToCOLORREF(m_PageColor));
    if (!m_bGraphPaper || !std::isfinite(m_GraphPaperSpacing) || !(m_GraphPaperSpacing > 0.0))
        return;
    const int32_t step = GDrawing::ToPixels(m_GraphPaperSpacing, true, printing);
    // A step below a pixel would never advance, and one wider than the page draws no line.
    if (step < 1 || step > r.right - r.left)
        return;
    stSetPen pen(
        dc, Platform::CanvasPen{Platform::PS_SOLID, 1, ColorToCOLORREF(m_GraphPaperLineColor)});
    for (int64_t y = int64_t{r.top} + step; y < r.bottom - 1; y += step) {
        dc->MoveTo(r.left + 1, static_cast<int32_t>(y));
        dc->LineTo(r.right - 1, static_cast<int32_t>(y));
    }
    for (int64_t x = int64_t{r.left} + step; x < r.right - 1; x += step) {
        dc->MoveTo(static_cast<int32_t>(x), r.top + 1);
        dc->LineTo(static_cast<int32_t>(x), r.bottom - 1);
    }
}

void GPage::OSDrawFooter(Canvas* dc)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (dc == nullptr || brain == nullptr || !brain->GetShowFooter())
        return;
    const bool printing = dc->IsPrinting();
    const int32_t band = GDrawing::GetFooterBandHeight(printing);
    CanvasRect rect;
    if (printing) {
        const GRect r = GDrawing::GetPrinterPageRect();
        rect = CanvasRect{r.left, r.bottom, r.right, r.bottom + band};
    } else {
        // On the screen the footer sits in the paper's bottom margin, below the page.
        const GRect r = GDrawing::ToScreenPixelRect(m_Bounds);
        rect = CanvasRect{r.left, r.bottom, r.right, r.bottom + band};
    }
    const std::string text = GetPageFooterText(nullptr);
    GFontSpec spec = GDrawing::GetDefaultFont(false);
    spec.SetSize(band / 2);
    spec.SetSize(FitFontSizeToRect(dc, rect, text, &spec, printing, kFooterFormat));
    stSetFont font(dc, GUIObject::OSCreateFont(dc, &spec, 100, true));
    stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
    DrawClippedText(dc, text, rect, kFooterFormat);
}

// ---- Printing graphs ----

void GPage::OSPrintObjects(const std::vector<int>& ids)
{
    if (ids.empty())
        return;
    Platform::Printer& printer = Platform::GetPrinter();
    GDocument* document = CurrentDocument();
    printer.SetPortrait(document == nullptr || document->IsPortrait());
    if (!Platform::GetPrintDialog().Run(printer))
        return;
    if (!printer.Begin(LoadResourceString(GStringID::kApplicationTitle)))
        return;
    bool firstSheet = true;
    for (int id : ids) {
        auto* object = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(id));
        if (object == nullptr || object->GetPage() != this)
            continue;
        if (!firstSheet && !printer.NewPage())
            break;
        firstSheet = false;
        Canvas* canvas = printer.GetCanvas();
        if (canvas == nullptr)
            break;
        GUIObjectList sheet{object};
        for (GUIObject* box : object->GetSubordinateObjects())
            sheet.push_back(box);
        Canvas* previous = m_pCDC;
        SetCDC(canvas);
        PrintObjectsFitted(sheet);
        OSDrawFooter(canvas);
        SetCDC(previous);
    }
    printer.End();
}

bool OSCanPrint() { return true; }

// ---- Clipboard ----

bool IsPageObjectsFormatAvailable()
{
    if (ViewWindow() == nullptr)
        return false;
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    return clipboard.IsAvailable() && clipboard.HasFormat(kPageObjectsClipboardFormat);
}

namespace {

// Puts the one item; reports an unreachable clipboard and a refused put.
bool PutClipboardItem(Platform::ClipboardItem item, bool emptyFirst)
{
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    if (ViewWindow() == nullptr || !clipboard.IsAvailable()) {
        ShowClipboardError();
        return false;
    }
    std::string reason;
    const auto mode = emptyFirst ? Platform::ClipboardPut::ReplaceContents
                                 : Platform::ClipboardPut::AddToContents;
    // Built item by item: a list in braces would copy the data, which may be a large fragment.
    std::vector<Platform::ClipboardItem> items;
    items.push_back(std::move(item));
    if (!clipboard.Put(std::move(items), mode, &reason)) {
        Platform::MessageBoxRequest request;
        request.text = reason;
        request.caption = LoadResourceString(GStringID::kErrorCaption);
        request.icon = Platform::MessageBoxIcon::Information;
        Platform::GetMessageBoxes().Show(request);
        return false;
    }
    return true;
}

}  // namespace

bool GPage::PutPageObjectsOnClipboard(std::string fragment, bool emptyFirst)
{
    // The format's data is the text with its terminating NUL, as other programs expect.
    fragment.push_back('\0');
    return PutClipboardItem({kPageObjectsClipboardFormat, std::move(fragment)}, emptyFirst);
}

std::optional<Platform::SharedClipboardData> GPage::GetPageObjectsFromClipboard()
{
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    if (ViewWindow() == nullptr || !clipboard.IsAvailable()) {
        ShowClipboardError();
        return std::nullopt;
    }
    // Shared, not copied: a fragment for another document holds the cells it shows.
    std::optional<Platform::SharedClipboardData> data =
        clipboard.GetShared(kPageObjectsClipboardFormat);
    if (data.has_value())
        data->bytes = data->bytes.substr(0, data->bytes.find('\0'));
    return data;
}

bool GPage::PutSelectionPictureOnClipboard(bool emptyFirst)
{
    if (ViewWindow() == nullptr || !Platform::GetClipboard().IsAvailable()) {
        ShowClipboardError();
        return false;
    }
    // Drawn without the view's origin, onto a surface of exactly the selection's union: every
    // pixel of the picture is one that was drawn (the page colour where nothing else is).
    const GPoint origin = GDrawing::GetScreenOrigin();
    GDrawing::SetScreenOrigin(0, 0);
    const CanvasRect selection = GDrawing::ClampRect16(
        GDrawing::ToScreenPixelRect(GetObjectsBoundsUnion(GetSelectedObjects())));
    std::unique_ptr<Canvas> picture = Platform::CreateMemoryCanvas(
        selection.right - selection.left, selection.bottom - selection.top);
    if (picture != nullptr) {
        Canvas* previous = m_pCDC;
        SetCDC(picture.get());
        picture->SetViewportOrg({-selection.left, -selection.top});
        OSDrawBackground();
        SetDrawingForScreen(false);
        DrawSelectedObjects();
        picture->SetViewportOrg({0, 0});
        SetCDC(previous);
    }
    GDrawing::SetScreenOrigin(origin.x, origin.y);
    if (picture == nullptr) {
        ShowClipboardError();
        return false;
    }
    return PutClipboardItem({Platform::kClipboardDIBFormat, MakeClipboardDIB(*picture)},
                            emptyFirst);
}

// ---- Commands and queries ----

bool RunPageOptionsDialog(GPageOptions& options)
{
    return RunDialogOnCopy(&options, [](GPageOptions& edited) {
        return GetDialogRunner().RunPageOptionsDialog(&edited);
    });
}

int32_t GPage::EditPageOptions()
{
    GPageOptions options = GetPageOptions();
    if (GDocument* document = CurrentDocument())
        options.m_nPageNumber = document->GetCurrentPageIndex() + 1;
    if (RunPageOptionsDialog(options)) {
        GApplicationBrain* brain = GetApplicationBrain();
        if (brain != nullptr &&
            brain->RecordUndoCheckpoint(GPageMsg::kPageOptions, true, false, false, false, false))
            SetPageOptions(options);
        Invalidate();
        SendMessageToID(GFixedObjectID::kMainWindow, GQZMsg::kUpdateToolbars, nullptr);
    }
    return 1;
}

int32_t GPage::GetDropCursor(int32_t, int32_t, bool canDrop)
{
    return canDrop ? kCursorCanDrop : kCursorCannotDrop;
}

GStdObject* GPage::FindObjectAtPoint(int32_t x, int32_t y)
{
    GMouseEvent event;
    event.m_nX = x;
    event.m_nY = y;
    GUIObject* object = FindObjectAt(&event, nullptr);
    return object != nullptr ? static_cast<GStdObject*>(object) : this;
}

GStdObject* GPage::FindObjectAtScreenPoint(Platform::CanvasPoint& point)
{
    // Page pixels, as the view's mouse events count them: the client point less the viewport
    // origin, so that a scrolled view finds what lies under the cursor.
    if (GOSWindow* view = ViewWindow()) {
        const Platform::CanvasPoint client = view->ScreenToClient(point);
        const Platform::CanvasPoint origin = view->GetViewportOrigin();
        point = {client.x - origin.x, client.y - origin.y};
    }
    return FindObjectAtPoint(point.x, point.y);
}
