// Reporting the exceptions that the standard library raises for running out of memory and for
// file errors: the handlers that catch them show their text and go on.
#pragma once

#include <exception>
#include <string>

// The exception's own error text, at most 255 characters; running out of memory reads
// "Out of memory.".
std::string GetExceptionMessage(const std::exception& exception);

// Handlers call this when they are done with a caught exception. The language frees caught
// exceptions itself, so there is nothing left to do; it keeps the handlers' shape uniform.
void DeleteException(const std::exception& exception);
