// What the option records of the result boxes share: a font name and size, each behind its own
// set flag; the range boxes (integral, statistics, fit) add a text colour and the precision of
// the numbers with its kind. Every box reads, writes and defaults these parts alike.
#pragma once

#include <cstdint>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIHelperData.h"

namespace GResultBoxOptions {

// Every flag on; the default font's name and its size as boxes show it.
template <class Record>
Record FontDefaults()
{
    const GFontSpec font = GDrawing::GetDefaultFont(false);
    Record options;
    options.fontName = font.GetName();
    options.size = GUIHelper::GetDefaultTextSize(font.GetSize());
    return options;
}

// Every flag on; the box's font name and size.
template <class Record>
Record ReadFont(const GUIHelper& box)
{
    Record options;
    options.fontName = box.GetFontName();
    options.size = box.GetFontSize();
    return options;
}

// The font always goes back, with the parts that are set. The caller brackets this with the
// box's options change.
template <class Record>
void ApplyFont(GUIHelper& box, const Record& options)
{
    GFontSpec font = box.GetFont();
    if (options.fontNameSet)
        font.SetName(options.fontName);
    if (options.sizeSet)
        font.SetSize(options.size);
    box.SetFont(font);
}

// Every flag on; the font defaults, black, three significant figures.
template <class Record>
Record Defaults()
{
    Record options = FontDefaults<Record>();
    options.color = GDrawing::GetNamedColor(GDrawing::kNamedColorBlack);
    options.precision = GUIHelperData::kDefaultPrecision;
    options.decimal = false;
    return options;
}

// Every flag on; the box's values.
template <class Record>
Record Read(const GUIHelperData& box)
{
    Record options = ReadFont<Record>(box);
    options.color = box.GetTextColor();
    options.precision = box.GetPrecision();
    options.decimal = box.GetPrecisionDecimal();
    return options;
}

// The font always goes back (with the parts that are set); the rest only when set. The caller
// brackets this with the box's options change.
template <class Record>
void Apply(GUIHelperData& box, const Record& options)
{
    ApplyFont(box, options);
    if (options.colorSet)
        box.SetTextColor(options.color);
    if (options.precisionSet)
        box.SetPrecision(options.precision);
    if (options.decimalSet)
        box.SetPrecisionDecimal(options.decimal);
}

// Lets the page's option routine reach the boxes of one kind: it reads and applies their records
// through the box and edits a record in the kind's dialog.
template <class Box, class Record>
void RegisterOptionAccess(bool (*runDialog)(Record*))
{
    GOptionAccess<Record>::Register(GOptionAccess<Record>{
        [](GUIObject* object) { return dynamic_cast<Box*>(object) != nullptr; },
        [](GUIObject* object) { return static_cast<Box*>(object)->GetOptions(); },
        [](GUIObject* object, const Record& options) {
            static_cast<Box*>(object)->SetOptions(options);
        },
        [runDialog](Record& options, int32_t) { return runDialog(&options); }});
}

// The document's newest box of the type other than the box itself, or null.
template <class Box>
Box* NewestOfType(int32_t type, const GStdObject* self)
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document == nullptr)
        return nullptr;
    const int32_t newest = document->GetMaxIDOfType(type);
    auto* box = newest != 0 ? dynamic_cast<Box*>(document->FindDescendantByID(newest)) : nullptr;
    return box != self ? box : nullptr;
}

}  // namespace GResultBoxOptions
