// A calculated column added to a data set as the New Calculated Column dialog defines it, for
// the benchmarks whose set holds one.
#pragma once

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Sources/GSourceServer.h"

#include <string>

// A new calculated column source of the brain, not yet defined, as the dialog starts one; null
// when none could be made.
inline GCalcColumnSource* AddCalculatedColumnSource(GApplicationBrain& brain)
{
    GSourceServer* server = brain.GetSourceServer();
    auto* source = dynamic_cast<GCalcColumnSource*>(
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, server));
    if (source != nullptr)
        server->AddChild(source);
    return source;
}

// The column `name` of the set computing `expression`, or false when it could not be defined.
inline bool AddCalculatedColumn(GApplicationBrain& brain, GDataSet& set, const std::string& name,
                                const std::string& expression)
{
    GCalcColumnSource* source = AddCalculatedColumnSource(brain);
    if (source == nullptr)
        return false;
    GCalcColumnDefinition definition;
    definition.m_Name = name;
    definition.m_Expression = expression;
    definition.m_DataSetChoice.m_DataSetIDs = {set.GetID()};
    return source->ApplyDialogDefinition(&definition);
}
