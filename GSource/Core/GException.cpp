/*
 * Builds exception records from a code, a tag or a caught standard exception, and shows a caught
 * exception's text to the user.
 */
#include "GSource/Core/GException.h"

#include <new>
#include <string>

#include "GSource/Core/GExceptionMessages.h"
#include "GSource/Core/GMessageBoxes.h"

GException::GException() = default;

GException::GException(int32_t code) : m_nCode(code) {}

GException::GException(const std::exception* caught) : m_nKind(kFromStandard)
{
    // A null pointer fails this cast too and leaves kNoCode.
    if (dynamic_cast<const std::bad_alloc*>(caught) != nullptr)
        m_nCode = kOutOfMemory;
}

// Only the extra value is given; kind and code stay at their plain values.
GException::GException(Extra extra) : m_nExtra(extra.m_nValue) {}

GException::GException(KindThree) : m_nKind(kKindThree) {}

GException::GException(const GException& other) = default;

GException& GException::operator=(const GException& other) = default;

GException::~GException() = default;

void ReportException(const std::exception& caught)
{
    // The text is copied out first, so the message box needs nothing from the exception.
    const std::string text = GetExceptionMessage(caught);
    DeleteException(caught);
    MessageBoxOK(text);
}
