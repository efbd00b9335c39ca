/*
 * Carries one integer beside the base class's fields through copies, undo snapshots and XMBL
 * elements, so a test can see whether it survives each route. The value moves only when the other
 * object is a probe too. Message records first, then tries the test's hooks, and only then writes
 * the element or asks the base class.
 */
#include "tests/support/PageObjectProbe.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GPage.h"

PageObjectProbe::PageObjectProbe() = default;

PageObjectProbe::PageObjectProbe(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}

PageObjectProbe::PageObjectProbe(GStdObject* source) : GUIObject(source)
{
    if (auto* probe = dynamic_cast<PageObjectProbe*>(source))
        m_nValue = probe->m_nValue;
}

void PageObjectProbe::CopyInto(GStdObject* target)
{
    CopyIntoBase(target);
    target->CopyFrom(this);
    if (auto* probe = dynamic_cast<PageObjectProbe*>(target))
        probe->m_nValue = m_nValue;
}

int32_t PageObjectProbe::CopyDataFrom(GStdObject* snapshot)
{
    CopyFrom(snapshot);
    if (auto* probe = dynamic_cast<PageObjectProbe*>(snapshot))
        m_nValue = probe->m_nValue;
    return CopyDataFromBase(snapshot);
}

GUndoObject::Deleter PageObjectProbe::GetUndoDataDeleter()
{
    return &GStdUndoObject::DeleteUndoData;
}

int32_t PageObjectProbe::Message(int32_t message, void* data)
{
    // Recorded before anything can answer, so scripted messages count too.
    m_Received.push_back(message);
    if (m_Reaction)
        m_Reaction(message, data);
    // Looked up after the reaction has run, so a reaction can add or change the answer to the very
    // message being handled. An answer scripted for kWriteToXMBLStream also keeps the element from
    // being written.
    const auto scripted = m_Answers.find(message);
    if (scripted != m_Answers.end())
        return scripted->second;
    if (message == GTempMsg::kWriteToXMBLStream && data != nullptr) {
        WriteElement(*static_cast<std::ostream*>(data));
        return 0;
    }
    return GUIObject::Message(message, data);
}

int PageObjectProbe::CountOf(int32_t message) const
{
    return static_cast<int>(std::count(m_Received.begin(), m_Received.end(), message));
}

void PageObjectProbe::WriteElement(std::ostream& out)
{
    // Kept in a local because the begin and end tags must be the same, fallback included.
    int tag = GPage::GetTagOfObjectType(GetType());
    if (tag == 0)
        tag = GXMBLTag::kPageRectangle;
    GFileIO::WriteBeginTag(out, tag, true);
    GUIObject::WriteToXMBL(out);
    // The value travels as the Comment element.
    GFileIO::WriteLeaf(out, GXMBLTag::kComment, std::to_string(m_nValue));
    GFileIO::WriteEndTag(out, tag, true);
}

bool PageObjectProbe::ReadElement(GFileIO& reader, int32_t tag)
{
    // The Comment tag is taken here for the value, so the base class is not asked about it.
    if (tag != GXMBLTag::kComment)
        return GUIObject::ReadElement(reader, tag);
    m_nValue = LeadingIntegerClamped(reader.ReadContents());
    return true;
}
