// Sending messages: to the brain, to an object named by identifier or by type and
// identifier, or to a list of identifiers; and the small brain queries built on them.
#pragma once

#include <cstdint>
#include <vector>

class GStdObject;

// The meaning of the answers of Message and of the senders.
namespace GMessageResult {
inline constexpr int32_t kNotHandled = 0;  // also "handled, nothing to report"
inline constexpr int32_t kHandled = 1;
inline constexpr int32_t kYes = 2;  // capability and enabling queries
inline constexpr int32_t kNo = 3;
inline constexpr int32_t kNoBrain = -1;   // no brain, or the application is being destroyed
inline constexpr int32_t kNotFound = -2;  // no object has the target identifier
}  // namespace GMessageResult

// -1 when there is no brain or it is being destroyed; else the brain's router's answer.
int32_t SendMessageToBrain(int32_t message, void* data);
// -2 when no object has the identifier; else the object's answer.
int32_t SendMessageToID(int32_t id, int32_t message, void* data);
int32_t SendMessageToObjectRef(int32_t type, int32_t id, int32_t message, void* data);
// Sends to each identifier in order and answers the last answer; -2 for a null or empty list.
int32_t SendMessageToIDs(const std::vector<int32_t>* ids, int32_t message, void* data);

// True when there is no brain or the brain is being destroyed.
bool IsAppDestroyed();
// Asks the brain to test the memory situation; throws std::bad_alloc when memory is out.
void CheckMemoryFailure();
bool IsDocumentDirty();
// The document's current page, null when there is none.
GStdObject* GetCurrentPageStdObject();
// The application object the brain was given; null without a brain.
void* GetOSApplicationPtr();
