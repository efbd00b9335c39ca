// The plan every page-object option routine follows, written once: read a record from each
// object, fold them into one whose disagreeing options are undecided, let the user edit it in
// the kind's dialog, take one undo checkpoint, write it into every object, and tell the rest
// of the program to validate the document and repaint.
//
// A kind's object side (how its objects are told apart, read, written, and its dialog run) is
// registered by the kind's class with GOptionAccess<Record>::Register; the page side (undo
// message and flags, notices) is the routine's GOptionPlan.
#pragma once

#include <cstdint>
#include <functional>
#include <list>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Document/GOptionFolds.h"
#include "GSource/PageObjects/GUIObject.h"

template <class Record>
struct GOptionAccess {
    std::function<bool(GUIObject*)> isKind;
    // Reads the object's record, with whatever the kind does to an object as it is read.
    std::function<Record(GUIObject*)> read;
    std::function<void(GUIObject*, const Record&)> write;
    // The kind's dialog on the record: true with the edited record on OK. The variant picks
    // between a kind's dialogs (1: the linear-fit dialog of the fit boxes), else 0.
    std::function<bool(Record&, int32_t variant)> run;

    bool IsComplete() const { return isKind && read && write && run; }

    static GOptionAccess& Registered()
    {
        static GOptionAccess access;
        return access;
    }
    // Registers the kind's object side (a later call replaces it; an empty access removes it).
    static void Register(GOptionAccess access) { Registered() = std::move(access); }
};

struct GOptionPlan {
    int32_t undoMessage = 0;
    bool undoPage = true;
    bool undoDocument = false;
    bool undoDataWorld = false;
    bool undoSourceServer = false;
    bool undoDataBrowser = false;
    // Run on each object before it is read.
    std::function<void(GUIObject*)> prepare;
    // GQZMsg::kUpdateDataBrowser after applying (also after a refused checkpoint).
    bool updatesDataBrowser = false;
    // GGraphMsg::kUpdateHelperDataCalculation among the final messages.
    bool updatesResultBoxes = false;
};

namespace GOptionRoutine {

inline constexpr const char* kSourceName = "GSource/GPageEditOptions";
inline constexpr int32_t kObjectOptionsChanged = 9;

// The final messages, sent whatever happened before.
inline int32_t Finish(const GOptionPlan& plan)
{
    SendMessageToBrain(GCoreMsg::kValidateDocument, nullptr);
    if (plan.updatesResultBoxes)
        SendMessageToBrain(GGraphMsg::kUpdateHelperDataCalculation, nullptr);
    SendMessageToBrain(GViewMsg::kRefresh, nullptr);
    return 1;
}

inline bool RecordCheckpoint(const GOptionPlan& plan)
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr && brain->RecordUndoCheckpoint(
                                   plan.undoMessage, plan.undoPage, plan.undoDocument,
                                   plan.undoDataWorld, plan.undoSourceServer, plan.undoDataBrowser);
}

// Writes the record into each object of the kind; another kind is reported and skipped.
template <class Record>
void Apply(const GUIObjectList& objects, const Record& record, const GOptionAccess<Record>& access)
{
    for (GUIObject* object : objects) {
        if (!AssertCheck(object != nullptr && access.isKind(object), kSourceName, __LINE__))
            continue;
        access.write(object, Record(record));
        object->OptionsChanged();
        object->UpdateOSData(kObjectOptionsChanged);
        object->Invalidate();
    }
}

// What follows the dialog's OK: the undo step, the record written, the notices. Options may
// bring in traces of millions of points, so all of it runs under the wait cursor.
template <class Record>
int32_t ApplyAccepted(const GUIObjectList& objects, const Record& record, const GOptionPlan& plan,
                      const GOptionAccess<Record>& access)
{
    const GWaitCursor waitCursor;
    if (RecordCheckpoint(plan))
        Apply(objects, record, access);
    if (plan.updatesDataBrowser)
        SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    return Finish(plan);
}

template <class Record>
int32_t Run(GUIObjectList objects, const GOptionPlan& plan, const GOptionAccess<Record>& access,
            int32_t variant = 0)
{
    if (!AssertCheck(!objects.empty(), kSourceName, __LINE__) ||
        !AssertCheck(access.IsComplete(), kSourceName, __LINE__))
        return Finish(plan);
    Record record;
    bool first = true;
    for (GUIObject* object : objects) {
        // Another kind is never read as this one; applying reports it.
        if (object == nullptr || !access.isKind(object))
            continue;
        if (plan.prepare)
            plan.prepare(object);
        const Record read = access.read(object);
        if (first)
            record = read;
        else
            FoldOptions(record, read);
        first = false;
    }
    if (first || !access.run(record, variant))
        return Finish(plan);
    return ApplyAccepted(objects, record, plan, access);
}

}  // namespace GOptionRoutine
