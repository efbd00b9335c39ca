#include "GSource/Core/GChooserFolder.h"

#include <filesystem>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"

std::string GetChooserStartFolder()
{
    // The document's file; empty for a document never saved or without a brain.
    std::string path;
    SendMessageToBrain(GDocMsg::kGetFullFilePath, &path);
    if (path.empty())
        return {};
    return std::filesystem::path(path).parent_path().string();
}
