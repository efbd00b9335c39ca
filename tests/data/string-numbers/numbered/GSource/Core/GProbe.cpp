#include "GSource/Core/GProbe.h"

namespace {
constexpr int kNotWritableString = 20836;  // " is not a writable file; please choose another name."
}  // namespace

std::string Header() { return LoadResourceString(20511); }
