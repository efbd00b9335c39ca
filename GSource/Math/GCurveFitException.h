// GCurveFitException: a domain error met while evaluating a model tree. Thrown by value and
// caught by the function model, which turns it into its own answer for the point.
#pragma once

class GCurveFitException {
public:
    // 0 division by zero or zero to a negative power; 1 logarithm of a value not above 0;
    // 2 arcsine or arccosine outside -1..1; 3 negative base to an exponent that is not whole.
    enum Code : int {
        kDivideByZero = 0,
        kLogarithmDomain = 1,
        kInverseTrigDomain = 2,
        kNegativeBaseRoot = 3,
    };

    explicit GCurveFitException(int code) : m_nCode(code) {}
    int GetCode() const { return m_nCode; }

private:
    int m_nCode;
};
