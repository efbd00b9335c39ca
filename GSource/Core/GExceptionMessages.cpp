#include "GSource/Core/GExceptionMessages.h"

#include <new>

std::string GetExceptionMessage(const std::exception& exception)
{
    // The library's own text for this one ("std::bad_alloc") means nothing to a user.
    if (dynamic_cast<const std::bad_alloc*>(&exception) != nullptr)
        return "Out of memory.";
    std::string text = exception.what();
    if (text.size() > 255) {
        std::size_t cut = 255;
        // Never cut a UTF-8 character in two.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

void DeleteException(const std::exception&) {}
