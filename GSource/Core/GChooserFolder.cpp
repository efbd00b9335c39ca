#include "GSource/Core/GChooserFolder.h"

#include <filesystem>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Document/GDocument.h"

std::string GetChooserStartFolder()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document == nullptr || document->GetFileRef().GetPath().empty())
        return {};
    return std::filesystem::path(document->GetFileRef().GetPath()).parent_path().string();
}
