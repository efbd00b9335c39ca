// GDataSet: the DataSet element of the document stream, and the options record with its
// check and the applying of it.
#include <memory>
#include <ostream>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataSet";

const char* FlagText(bool flag) { return flag ? "1" : "0"; }

// A flag leaf is set exactly when it reads as the whole number 1, as the C library's whole-number reading takes it.
bool ReadFlag(GFileIO& reader) { return LeadingIntegerClamped(reader.ReadContents()) == 1; }

GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
}

}  // namespace

// ---- Document stream ----

void GDataSet::WriteToXMBL(std::ostream& out) { WriteSetToXMBL(out, false); }

void GDataSet::WritePlainValuesToXMBL(std::ostream& out) { WriteSetToXMBL(out, true); }

void GDataSet::WriteSetToXMBL(std::ostream& out, bool asPlainValues)
{
    const GWaitCursor waitCursor;
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kDataSet, true);
    GStdUndoObject::WriteToXMBL(out);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataSetName, m_Name);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataSetComments, m_Comments);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataSetCreationTime, m_CreationTime);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataSetSourceName, m_SourceName);
    GFileIO::WriteLeaf(out, GXMBLTag::kDataSetShowInDataBrowser, FlagText(m_bShowInDataBrowser));
    GFileIO::WriteLeaf(out, GXMBLTag::kDataSetHistogram, FlagText(m_bHistogram && !asPlainValues));
    GFileIO::WriteLeaf(out, GXMBLTag::kDataSetFFT, FlagText(m_bFFT && !asPlainValues));
    if (!asPlainValues) {
        SendMessageToChildren(GTempMsg::kWriteToXMBLStream, &out, true);
    } else {
        for (GStdObject* child : GetChildren()) {
            if (auto* object = dynamic_cast<GData*>(child))
                object->WritePlainValuesToXMBL(out);
            else
                child->Message(GTempMsg::kWriteToXMBLStream, &out);
        }
    }
    GFileIO::WriteEndTag(out, GXMBLTag::kDataSet, true);
}

bool GDataSet::ReadElement(GFileIO& reader, int32_t tag)
{
    const GWaitCursor waitCursor;
    // Nothing read halfway is announced.
    DecrementBroadcastingCounter();
    bool handled = true;
    switch (tag) {
    case GXMBLTag::kDataSetName: {
        std::string name = reader.ReadTextContents();
        GDataWorld* world = DataWorld();
        if (AssertCheck(world != nullptr, kSourceName, __LINE__))
            name = world->MakeUniqueDataSetName(name);
        SetName(name);
        break;
    }
    case GXMBLTag::kDataSetComments: m_Comments = reader.ReadTextContents(); break;
    case GXMBLTag::kDataSetCreationTime: m_CreationTime = reader.ReadTextContents(); break;
    case GXMBLTag::kDataSetSourceName: m_SourceName = reader.ReadTextContents(); break;
    case GXMBLTag::kDataSetShowInDataBrowser: m_bShowInDataBrowser = ReadFlag(reader); break;
    case GXMBLTag::kDataSetHistogram: m_bHistogram = ReadFlag(reader); break;
    case GXMBLTag::kDataSetFFT: m_bFFT = ReadFlag(reader); break;
    case GXMBLTag::kDataColumn: ReadColumnElement(reader); break;
    case GXMBLTag::kFunctionModel: ReadFunctionModelElement(reader); break;
    default: handled = GStdUndoObject::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

void GDataSet::ReadFromXMBL(GFileIO& reader)
{
    // The columns come one after another: each gets its unique name and the settings of the
    // data world's newest column without a look at all the others.
    BeginAddingMany();
    struct EndAdding {
        GDataSet* set;
        ~EndAdding() { set->EndAddingMany(); }
    } endAdding{this};
    GStdUndoObject::ReadFromXMBL(reader);
}

void GDataSet::ReadColumnElement(GFileIO& reader)
{
    auto column = std::make_unique<GColumn>(GObjectTypeCode::kDataColumn, this);
    column->DecrementBroadcastingCounter();
    column->DeleteAllCells();
    column->ReadFromXMBL(reader);
    if (column->GetCellCount() == 0)
        column->AppendEmptyCell();
    GColumn* adopted = column.release();
    AddColumn(adopted, false);
    adopted->IncrementBroadcastingCounter();
}

void GDataSet::ReadFunctionModelElement(GFileIO& reader)
{
    auto model = std::make_unique<GFunctionModel>(GObjectTypeCode::kFunctionModel, this);
    model->DecrementBroadcastingCounter();
    model->ReadFromXMBL(reader);
    // The short name the file holds is the one the user saw ("mx+b", or one typed in the
    // fit's options): adopting the model must not replace it by its type's.
    const std::string shortName = model->GetShortName();
    GFunctionModel* adopted = model.release();
    AddFunctionModel(adopted, false);
    if (!shortName.empty())
        adopted->SetShortName(shortName);
    adopted->IncrementBroadcastingCounter();
}

// ---- Options ----

GDataSetOptions GDataSet::GetOptions()
{
    GDataSetOptions options;
    options.m_Name = m_Name;
    options.m_Comments = m_Comments;
    options.m_CreationTime = m_CreationTime;
    options.m_SourceName = m_SourceName;
    options.m_pDataSet = this;
    return options;
}

void GDataSet::SetOptions(GDataSetOptions options)
{
    BeginOptionsChange();
    GDataWorld* world = DataWorld();
    if (AssertCheck(world != nullptr, kSourceName, __LINE__)) {
        GDataSet* holder = world->FindDataSetByName(options.m_Name);
        if (holder != nullptr && holder != this)
            options.m_Name = world->MakeUniqueDataSetName(options.m_Name);
    }
    const bool renamed = options.m_Name != m_Name;
    if (renamed)
        SetName(options.m_Name);
    m_Comments = options.m_Comments;
    m_CreationTime = options.m_CreationTime;
    m_SourceName = options.m_SourceName;
    EndOptionsChange();
    if (!renamed)
        return;
    for (GStdObject* child : m_Children) {
        if (child->GetType() == GObjectTypeCode::kDataColumn)
            child->Broadcast(GDataMsg::kObjectNameChanged, child);
    }
}

int GDataSet::ValidateOptions(GDataSetOptions options)
{
    if (options.m_Name.empty()) {
        MessageBoxOK(GStringID::kEmptyNameMessage);
        return 1;
    }
    // A colon would split the set's qualified names at the wrong place, and a double quote
    // would end a quoted column reference early; renaming refuses both the same way.
    if (HasIllegalNameCharacter(options.m_Name)) {
        MessageBoxOK(GStringID::kIllegalNameMessage);
        return 1;
    }
    GDataWorld* world = DataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return 0;
    GDataSet* holder = world->FindDataSetByName(options.m_Name);
    if (holder != nullptr && holder != options.m_pDataSet)
        return MessageBoxYesNo(GStringID::kNotUniqueQuestion) ? 0 : 2;
    return 0;
}
