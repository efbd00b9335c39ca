// The core's own exception type. Nothing in the system throws it: failures inside the core
// travel as message answers and as standard exceptions (std::bad_alloc for exhausted memory,
// file errors), which the catching code shows with ReportException.
#pragma once

#include <cstdint>
#include <exception>

class GException {
public:
    // Tag of the constructor that sets only the extra value.
    struct Extra {
        int32_t m_nValue = 0;
    };
    // Tag of the constructor that makes an exception of kind 3.
    struct KindThree {};

    enum Kind : int32_t {
        kPlain = 0,
        kFromStandard = 1,
        kKindThree = 3
    };
    enum Code : int32_t {
        kNoCode = 0,
        kOutOfMemory = 3
    };

    GException();
    explicit GException(int32_t code);
    // Made from a caught standard exception: kind 1, code 3 for a std::bad_alloc, else 0.
    explicit GException(const std::exception* caught);
    explicit GException(Extra extra);
    explicit GException(KindThree);
    GException(const GException& other);
    GException& operator=(const GException& other);
    virtual ~GException();

    int32_t GetKind() const { return m_nKind; }
    int32_t GetCode() const { return m_nCode; }
    int32_t GetExtra() const { return m_nExtra; }

private:
    int32_t m_nKind = kPlain;
    int32_t m_nCode = kNoCode;
    int32_t m_nExtra = 0;
};

// Shows the caught exception's own error text in an OK message box. Used by the handlers that
// catch exhausted memory or a file error.
void ReportException(const std::exception& caught);
