// An application folder of the test's choice. Installs itself while it lives.
#pragma once

#include <string>

#include "Platform/ApplicationFolder.h"

// Installs itself on construction and keeps the folder it replaced, which the destructor puts
// back. Several can be nested if they are destroyed in reverse order, as locals are. Copying is
// deleted because a copy would restore the previous folder a second time.
class FakeApplicationFolder final : public Platform::ApplicationFolder {
public:
    FakeApplicationFolder() : m_pPrevious(Platform::InstallApplicationFolder(this)) {}
    ~FakeApplicationFolder() override { Platform::InstallApplicationFolder(m_pPrevious); }
    FakeApplicationFolder(const FakeApplicationFolder&) = delete;
    FakeApplicationFolder& operator=(const FakeApplicationFolder&) = delete;

    std::string GetRecordedFolder() override { return m_Folder; }

    std::string m_Folder = "/tmp/tabulix-app";

private:
    Platform::ApplicationFolder* m_pPrevious;
};
