// A stand-in page-object kind for tests: a concrete GUIObject whose snapshots copy the base
// fields and a value, with switches for the kinds' variations (interior hits, see-through or
// partial background, no resizing), scripted answers and enabling, and a record of the
// messages it receives and the times it draws.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "GSource/PageObjects/GUIObject.h"

class PageObjectProbe : public GUIObject {
public:
    // An unfilled snapshot copy.
    PageObjectProbe();
    PageObjectProbe(int32_t type, GStdObject* parent);
    explicit PageObjectProbe(GStdObject* source);

    // A live probe of the type added as the parent's last child with the bounds.
    static PageObjectProbe* AddTo(GStdObject* parent, const GDoubleRect& bounds,
                                  int32_t type = GObjectTypeCode::kPageRectangle)
    {
        return AddNew<PageObjectProbe>(parent, bounds, type);
    }
    // The same for a kind of probe derived from this one.
    template <class Probe>
    static Probe* AddNew(GStdObject* parent, const GDoubleRect& bounds, int32_t type)
    {
        auto* probe = new Probe(type, parent);
        probe->SetBounds(bounds);
        parent->AddChild(probe);
        return probe;
    }

    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    // Records the message; a scripted answer replaces the base's. GTempMsg::kWriteToXMBLStream
    // writes WriteElement.
    int32_t Message(int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override { return m_Enabled.count(message) > 0; }
    bool IsBackgroundTransparent() const override
    {
        return m_bTransparent || GUIObject::IsBackgroundTransparent();
    }
    bool FillsBounds() const override { return m_bFillsBounds; }
    bool HitTestInterior(const GMouseEvent*) override { return m_bAcceptsInterior; }
    bool CanResize() override { return m_bCanResize; }
    void OSDraw() override { ++m_nDraws; }
    // Its element, for GTempMsg::kWriteToXMBLStream: the page tag of its type (a rectangle's
    // for a type without one) around the base fields and its value.
    void WriteElement(std::ostream& out);
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    int CountOf(int32_t message) const;

    int m_nValue = 0;
    bool m_bTransparent = false;
    bool m_bFillsBounds = true;
    bool m_bAcceptsInterior = false;
    bool m_bCanResize = true;
    int m_nDraws = 0;
    std::set<int32_t> m_Enabled;
    std::map<int32_t, int32_t> m_Answers;
    // Runs on every message before it is answered.
    std::function<void(int32_t message, void* data)> m_Reaction;
    std::vector<int32_t> m_Received;
};
