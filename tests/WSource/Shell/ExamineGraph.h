// A graph whose examine state the test sets; it can take only the examine message.
#pragma once

#include "GSource/Core/GObjectType.h"
#include "GSource/Graphs/GUIGraph.h"

class ExamineGraph : public GUIGraph {
public:
    ExamineGraph(GStdObject* page, bool on) : GUIGraph(GObjectTypeCode::kPageGraphCartesian, page)
    {
        m_bOn = on;
    }
    bool IsExamineOn() const override { return m_bOn; }
    bool IsEnabledForMessage(int32_t message) override { return message == 4015; }
    bool m_bOn;
};
