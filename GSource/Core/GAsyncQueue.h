// The asynchronous queue and the deferred list. Entries wait until the shell drains the
// queue (when idle, before each menu or toolbar command, and from the data browser's
// buttons); nothing delivers them from inside a send.
#pragma once

#include <cstdint>

#include "GSource/Core/GAsyncMessage.h"

// Queues {target, message, no data, not owned}.
void PostAsyncMessage(int32_t targetID, int32_t message);
// Appends the entry. With owns data set, the data is handed over to the queue and must be
// allocated in the form FreeAsyncMessageData frees for that message:
//   GCoreMsg::kDeleteIDVector                     new std::vector<int32_t>
//   GCoreMsg::kMessageToUser                      new std::string
//   GGraphMsg::kHelperObjectClosed,
//   GSourceMsg::kGDataObjectDeleted               a plain block: new of a trivially
//                                                 destructible value (new int32_t(id))
//   GSourceMsg::kDelayedSetup                     as its registered deleter expects
// Owned data of any other message is never freed.
void PostAsyncMessageWithData(GAsyncMessage entry);
// Removes the entries, queued and deferred, whose data is the given object and not owned by
// the queue. Every object calls it as it is destroyed, so that no entry delivers a pointer to
// an object that no longer exists (an object restored by undo, say, and then removed by its
// container in the same step).
void DropAsyncMessagesAbout(const void* object);
bool HasAsyncMessages();
// Delivers the front entry, first merging away the directly following entries with the same
// target and message when neither owns data; answers the delivery's result, 0 when empty.
int32_t DeliverNextAsyncMessage();
// A copy of the entry at the position from the front; all zeros when the queue is shorter.
GAsyncMessage PeekAsyncMessage(int32_t index);
// Removes every entry without delivering it, freeing owned data.
void FlushAsyncMessages();
// Frees an entry's owned data by the entry's message and clears its data pointer.
void FreeAsyncMessageData(GAsyncMessage* entry);

bool HasDeferredMessages();
void DeliverDeferredMessages();
void ClearDeferredMessages();
// Appends an entry to the deferred list (nothing in the program fills it; for completeness
// of the drain and for tests).
void PostDeferredMessage(GAsyncMessage entry);

// The data of GSourceMsg::kDelayedSetup is a record of the calculated-column source; that
// source registers here how to free it. Without a registered deleter such data is not freed.
using GAsyncDataDeleter = void (*)(void* data);
void SetDelayedSetupDataDeleter(GAsyncDataDeleter deleter);
