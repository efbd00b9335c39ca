// GApplicationBrain: the operating-system half (ending the process, the mouse cursor, the
// application folder).
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/ApplicationFolder.h"
#include "Platform/CursorDisplay.h"
#include "Platform/ProcessExit.h"
#include "Resources/StringIDs.h"

namespace {
const char* const kSourceName = "GSource/GApplicationBrain_OS";
}  // namespace

void GApplicationBrain::OSExit() { Platform::GetProcessExit().Exit(0); }

// The code is the index into the table, so entries must keep their positions: code 17 gives 1031,
// for example. An answer of 0 means that there is no resource to show, either for an empty slot or
// for a code out of range.
int32_t GApplicationBrain::GetCursorResourceID(int32_t code)
{
    // Codes 15 and 16 have no cursor; 36 is the system's wait cursor.
    static const int32_t kCursorResources[GCursorType::kLast + 1] = {
        1002, 1106, 1107, 1109, 1108, 1110, 1129, 1111, 1112, 1149, 1101, 1278, 1277,
        1281, 1282, 0,    0,    1031, 1034, 1050, 1051, 1066, 1065, 1113, 1114, 1116,
        1115, 1173, 1174, 1117, 1119, 1118, 1121, 1120, 1122, 1167, 0,
    };
    if (code < GCursorType::kFirst || code > GCursorType::kLast)
        return 0;
    return kCursorResources[code];
}

void GApplicationBrain::SetCursorType(int32_t code)
{
    Platform::CursorDisplay& display = Platform::GetCursorDisplay();
    // The wait cursor must be handled before the lookup: its slot in the table is 0, which would
    // fail the check below and clear the cursor.
    if (code == GCursorType::kWait) {
        display.ShowWaitCursor();
        return;
    }
    const int32_t resource = GetCursorResourceID(code);
    if (!AssertCheck(resource != 0, kSourceName, __LINE__)) {
        display.ClearCursor();
        return;
    }
    display.ShowCursorResource(resource);
}

// The address of the parameter is valid only until this function returns, so a receiver must read
// the code during the send and not keep the pointer.
void RequestCursorType(int32_t code) { SendMessageToBrain(GCoreMsg::kSetCursorType, &code); }

// Calls the brain directly instead of sending a message, and does nothing while no brain exists.
void RequestWaitCursor()
{
    if (GApplicationBrain* brain = GetApplicationBrain())
        brain->SetCursorType(GCursorType::kWait);
}

std::string GApplicationBrain::GetApplicationFolder() const
{
    std::string folder = Platform::GetApplicationFolder().GetRecordedFolder();
    // Either kind of slash counts as an ending, so none is doubled. An empty folder stays empty,
    // since a lone slash would name the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

void GApplicationBrain::MakeDefaultStartupFileRef(GFileRef* ref) const
{
    if (!AssertCheck(ref != nullptr, kSourceName, __LINE__))
        return;
    // Plain joining works because a folder that isn't empty already ends in a separator.
    ref->SetPath(GetApplicationFolder() + LoadResourceString(GStringID::kStartupFileName));
}

void GApplicationBrain::MakeDefaultFolderRef(GFileRef* ref) const
{
    if (!AssertCheck(ref != nullptr, kSourceName, __LINE__))
        return;
    ref->SetPath(GetApplicationFolder());
    ref->SetIsFolder(true);
}
