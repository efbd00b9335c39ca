#pragma once

// The document's angle unit read once for the length of one engine evaluation. The
// trigonometric functions ask for the unit at every call, and an expression over a long column
// calls them once per element: while a scope is open they take its answer instead. The unit only
// changes through the file settings, never while an evaluation runs. Scopes nest; the innermost
// one answers, and each ends with the block that opened it.
class GAngleUnitScope {
public:
    GAngleUnitScope();
    ~GAngleUnitScope();
    GAngleUnitScope(const GAngleUnitScope&) = delete;
    GAngleUnitScope& operator=(const GAngleUnitScope&) = delete;

    // The innermost scope open on this thread; null when there is none.
    static const GAngleUnitScope* Innermost();

    bool Radians() const { return m_bRadians; }

private:
    bool m_bRadians = true;
    const GAngleUnitScope* m_pOuter = nullptr;
};
