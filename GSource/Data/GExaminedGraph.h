// GExaminedGraph: what an examine cursor asks of the graph it belongs to. The graphs implement
// it; the examine finds its graph through the object tree and never needs the graph's class.
#pragma once

class GExaminedGraph {
public:
    virtual ~GExaminedGraph() = default;
    // Whether the graph joins its points by interpolation (the examine then reads function
    // models only, where the graph shows any); a graph that cannot interpolate answers false.
    virtual bool GetInterpolate() const;
};
