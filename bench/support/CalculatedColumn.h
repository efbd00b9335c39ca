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

// The column `name` of the set computing `expression`, or false when it could not be defined.
inline bool AddCalculatedColumn(GApplicationBrain& brain, GDataSet& set, const std::string& name,
                                const std::string& expression)
{
    GSourceServer* server = brain.GetSourceServer();
    auto* source = dynamic_cast<GCalcColumnSource*>(
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, server));
    if (source == nullptr)
        return false;
    server->AddChild(source);
    GCalcColumnDefinition definition;
    definition.m_Name = name;
    definition.m_Expression = expression;
    definition.m_DataSetChoice.m_DataSetIDs = {set.GetID()};
    return source->ApplyDialogDefinition(&definition);
}
