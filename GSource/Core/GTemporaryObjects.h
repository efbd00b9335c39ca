// GTemporaryObjects: the manager of model objects that belong to no document, such as the
// previews and trial objects of dialogs. They can be found by identifier and receive messages
// like any other object, but are never saved, undone or shown on a page. The lookup finds the
// container under the fixed identifier 8, while its own identifier is a counter value.
#pragma once

#include "GSource/Core/GStdObject.h"

class GTemporaryObjects : public GStdObject {
public:
    // Type 9, with the brain as parent.
    GTemporaryObjects();
    ~GTemporaryObjects() override;

    // Answers the pointer query for its own identifier; every other message goes to the
    // children in order until one answers non-zero. The container never handles the base
    // object's messages itself.
    int32_t Message(int32_t message, void* data) override;
};
