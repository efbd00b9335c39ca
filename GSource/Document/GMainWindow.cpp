#include "GSource/Document/GMainWindow.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Data/GDataBrowser.h"

GMainWindow::GMainWindow() : GStdObject(GObjectTypeCode::kMainWindow, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    AddChild(new GDataBrowser(this));
}

GMainWindow::~GMainWindow() = default;

GDataBrowser* GMainWindow::GetDataBrowser()
{
    for (GStdObject* child : m_Children) {
        if (auto* browser = dynamic_cast<GDataBrowser*>(child))
            return browser;
    }
    return nullptr;
}

int32_t GMainWindow::Message(int32_t message, void* data)
{
    const int32_t answer = GStdObject::Message(message, data);
    return answer != 0 ? answer : SendMessageToChildren(message, data, false);
}
