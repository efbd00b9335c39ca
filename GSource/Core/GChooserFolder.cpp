#include "GSource/Core/GChooserFolder.h"

#include <filesystem>

#include "GSource/Core/GApplicationBrain.h"

std::string GetChooserStartFolder()
{
    GApplicationBrain* brain = GetApplicationBrain();
    const std::string path = brain != nullptr ? brain->GetDocumentPath() : std::string();
    if (path.empty())
        return {};
    return std::filesystem::path(path).parent_path().string();
}
