/*
 * Keeps messages for later in two process-wide containers: a first-in, first-out queue and a list
 * of deferred entries that stay until their target accepts them or is gone. Delivering from the
 * queue takes an entry off the front, sends it to the brain or to the object with its ID, and then
 * frees the data if the entry owns it. Both containers release owned data through
 * FreeAsyncMessageData, which chooses the form of delete by the message.
 */
#include "GSource/Core/GAsyncQueue.h"

#include <algorithm>
#include <deque>
#include <list>
#include <new>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNoticeOncePerTurn.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"

namespace {

// Deliveries under way (a delivered message may deliver others).
int g_nDelivering = 0;

std::deque<GAsyncMessage>& Queue()
{
    static std::deque<GAsyncMessage> queue;
    return queue;
}

std::list<GAsyncMessage>& DeferredList()
{
    static std::list<GAsyncMessage> deferred;
    return deferred;
}

GAsyncDataDeleter g_DelayedSetupDeleter = nullptr;

bool OwnsData(const GAsyncMessage& entry) { return entry.m_bOwnsData && entry.m_pData != nullptr; }

// Entries whose data nobody owns merge with a directly following identical entry.
bool Merges(const GAsyncMessage& delivered, const GAsyncMessage& next)
{
    // The data pointers are not compared; message, target and ownership decide. Targets 0 and 1
    // count as different here, although both reach the brain.
    return next.m_nMessage == delivered.m_nMessage && next.m_nTargetID == delivered.m_nTargetID &&
           !delivered.m_bOwnsData && !next.m_bOwnsData;
}

int32_t Deliver(const GAsyncMessage& entry)
{
    if (entry.m_nTargetID == 0 || entry.m_nTargetID == 1)
        return SendMessageToBrain(entry.m_nMessage, entry.m_pData);
    return SendMessageToID(entry.m_nTargetID, entry.m_nMessage, entry.m_pData);
}

}  // namespace

void PostAsyncMessage(int32_t targetID, int32_t message)
{
    PostAsyncMessageWithData(GAsyncMessage{targetID, message, nullptr, false});
}

void PostAsyncMessageWithData(GAsyncMessage entry) { Queue().push_back(entry); }

void DropAsyncMessagesAbout(const void* object)
{
    // Owned data is skipped because it is a block of the queue's own, still to be freed. A null
    // object would match each unowned entry without data, such as those from PostAsyncMessage.
    const auto isAbout = [object](const GAsyncMessage& entry) {
        return !entry.m_bOwnsData && entry.m_pData == object;
    };
    std::deque<GAsyncMessage>& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(), isAbout), queue.end());
    DeferredList().remove_if(isAbout);
}

bool HasAsyncMessages() { return !Queue().empty(); }

int32_t DeliverNextAsyncMessage()
{
    std::deque<GAsyncMessage>& queue = Queue();
    if (queue.empty())
        return 0;
    // Copied and removed before delivery, because the receiver may post, drop or flush entries,
    // and a reference into the queue would not survive that.
    GAsyncMessage entry = queue.front();
    queue.pop_front();
    // Only the first entry's data of a merged run is delivered.
    while (!queue.empty() && Merges(entry, queue.front()))
        queue.pop_front();
    // Counts nesting: if a receiver delivers the last entry itself, the inner call ends with the
    // count at 1 and starts no new turn; the outer call does so once it is back at 0.
    ++g_nDelivering;
    const int32_t answer = Deliver(entry);
    --g_nDelivering;
    if (entry.m_bOwnsData)
        FreeAsyncMessageData(&entry);
    // Everything the command set going has happened: the next command is a turn of its own.
    if (queue.empty() && g_nDelivering == 0)
        BeginNoticeTurn();
    return answer;
}

GAsyncMessage PeekAsyncMessage(int32_t index)
{
    const std::deque<GAsyncMessage>& queue = Queue();
    // The negative test comes first, as the cast would turn -1 into a huge position.
    if (index < 0 || static_cast<std::size_t>(index) >= queue.size())
        return GAsyncMessage{};
    return queue[static_cast<std::size_t>(index)];
}

void FlushAsyncMessages()
{
    std::deque<GAsyncMessage>& queue = Queue();
    while (!queue.empty()) {
        GAsyncMessage entry = queue.front();
        queue.pop_front();
        if (OwnsData(entry))
            FreeAsyncMessageData(&entry);
    }
}

void FreeAsyncMessageData(GAsyncMessage* entry)
{
    if (entry == nullptr || !OwnsData(*entry))
        return;
    // Each case must match how the data was allocated: deleting through the bare void pointer
    // would run no destructor for the vector or the string.
    switch (entry->m_nMessage) {
    case GCoreMsg::kDeleteIDVector:
        delete static_cast<std::vector<int32_t>*>(entry->m_pData);
        break;
    case GCoreMsg::kMessageToUser: delete static_cast<std::string*>(entry->m_pData); break;
    case GGraphMsg::kHelperObjectClosed:
    case GSourceMsg::kGDataObjectDeleted: ::operator delete(entry->m_pData); break;
    case GSourceMsg::kDelayedSetup:
        if (g_DelayedSetupDeleter == nullptr)
            return;
        g_DelayedSetupDeleter(entry->m_pData);
        break;
    default: return;  // not freed; the pointer stays as it was
    }
    // With the pointer cleared, a second call for the same entry does nothing.
    entry->m_pData = nullptr;
}

void SetDelayedSetupDataDeleter(GAsyncDataDeleter deleter) { g_DelayedSetupDeleter = deleter; }

bool HasDeferredMessages() { return !DeferredList().empty(); }

void PostDeferredMessage(GAsyncMessage entry) { DeferredList().push_back(entry); }

void DeliverDeferredMessages()
{
    std::list<GAsyncMessage>& deferred = DeferredList();
    auto it = deferred.begin();
    while (it != deferred.end()) {
        // The lookup needs a real ID, so 0 is turned into 1, the brain's.
        const int32_t target = it->m_nTargetID == 0 ? 1 : it->m_nTargetID;
        GStdObject* object = GetObjectPtrFromID(target);
        // A target that no longer exists ends the wait: the entry is removed and its data freed.
        bool done = object == nullptr;
        if (!done) {
            const int32_t answer = object->Message(it->m_nMessage, it->m_pData);
            // Any other answer, such as 0, keeps the entry for the next pass.
            done = answer == 1 || answer == -1;
        }
        if (done) {
            FreeAsyncMessageData(&*it);
            it = deferred.erase(it);
        } else {
            ++it;
        }
    }
}

void ClearDeferredMessages()
{
    std::list<GAsyncMessage>& deferred = DeferredList();
    for (GAsyncMessage& entry : deferred)
        FreeAsyncMessageData(&entry);
    deferred.clear();
}
