// GUIGroup: its element of the document stream, holding its members' own elements in order,
// and its debug dump.
#include <ostream>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIGroup.h"

namespace {

// The member elements: those of the page-object kinds, old and new, and the examine element of
// older documents, which is passed over whole like a kind no longer made.
bool IsObjectTag(int32_t tag)
{
    return IsPageObjectElementTag(tag) || tag == GXMBLTag::kPageExamine;
}

}  // namespace

void GUIGroup::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageGroup, true);
    GUIObject::WriteToXMBL(out);
    SendMessageToChildren(GTempMsg::kWriteToXMBLStream, &out, true);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageGroup, true);
}

bool GUIGroup::ReadElement(GFileIO& reader, int32_t tag)
{
    if (!IsObjectTag(tag))
        return GUIObject::ReadElement(reader, tag);
    DecrementBroadcastingCounter();
    const int32_t type = GPage::GetObjectTypeOfTag(tag);
    if (type == GObjectTypeCode::kPageGroup && GetDepthAmongGroups() >= kMaxNestingDepth) {
        // Deeper than the Group command makes: such a page would save into a file that the
        // next open refuses.
        reader.ReportDamage();
        reader.SkipTag(tag);
    } else if (type != 0)
        AddReadMember(reader, type);
    else
        reader.SkipTag(tag);  // a kind no longer made: its element is passed over whole
    IncrementBroadcastingCounter();
    return true;
}

int GUIGroup::GetDepthAmongGroups() const
{
    int depth = 0;
    for (const GStdObject* object = this; dynamic_cast<const GUIGroup*>(object) != nullptr;
         object = object->GetParent())
        ++depth;
    return depth;
}

void GUIGroup::AddReadMember(GFileIO& reader, int32_t type)
{
    GStdObject* made = AllocateObject(type, this);
    auto* member = dynamic_cast<GUIObject*>(made);
    if (!AssertCheck(member != nullptr, "GSource/GUIGroup", __LINE__)) {
        delete made;
        reader.SkipTag(GPage::GetTagOfObjectType(type));
        return;
    }
    member->SetParent(this);
    member->ReadFromXMBL(reader);
    GetChildren().push_back(member);
}

void GUIGroup::DebugTrace()
{
    GUIObject::DebugTrace();
    WriteDebugTrace("    Number of objects in this group: " + std::to_string(GetNumChildren()) +
                    "\n");
    SendMessageToChildren(GCoreMsg::kDebugTrace, nullptr, true);
}
