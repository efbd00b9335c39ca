/*
 * Builds the record a new set of FFT graph options starts from: three named colours first, then a
 * base column name looked up in the data world. Fields not assigned here keep their initializers
 * from the struct.
 */
#include "GSource/Graphs/GFFTGraphOptions.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Drawing/GDrawing.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GFFTGraphOptions";

GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

}  // namespace

GFFTGraphOptions GFFTGraphOptions::GetDefaults()
{
    GFFTGraphOptions record;
    record.titleColor = GDrawing::GetNamedColor(GDrawing::kNamedColorBlack);
    record.majorTickColor = GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray);
    record.minorTickColor = GDrawing::GetNamedColor(GDrawing::kNamedColorLightGray);
    GDataWorld* world = World();
    // The colours are set before this check, so without a world the record still carries them and
    // only the base column name stays empty.
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return record;
    const std::string time = LoadResourceString(GStringID::kStringTime);
    if (world->ColumnNameExists(time))
        record.baseColumnName = time;
    return record;
}
