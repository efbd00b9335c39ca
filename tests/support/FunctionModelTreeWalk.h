// Makes a custom model's fit callback walk its trees at every point instead of running their
// compiled program, so that whole fits can be checked against the walk bit for bit.
#pragma once

#include "GSource/Data/GFunctionModel.h"

struct FunctionModelTreeWalk {
    static void DropCompiledProgram(GFunctionModel& model) { model.m_Program.Clear(); }
    static bool HasCompiledProgram(const GFunctionModel& model)
    {
        return !model.m_Program.IsEmpty();
    }
};
