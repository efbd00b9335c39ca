/*
 * Keeps a path together with its flags and an optional stream that the reference alone owns.
 * AssignPath starts afresh on a path, Open makes or reuses the stream, and Close leaves the stream
 * object in place for another Open. Clear and the destructor let go of the stream before they call
 * the clean-up hook.
 */
#include "GSource/Core/GFileRef.h"

#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

#include <filesystem>
#include <system_error>

GFileRef::GFileRef() = default;

// The new reference starts with a null stream, which CopyFrom leaves alone.
GFileRef::GFileRef(const GFileRef& other) { CopyFrom(other); }

GFileRef& GFileRef::operator=(const GFileRef& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

GFileRef::~GFileRef()
{
    m_pFileStream.reset();
    OSCleanUp();
}

void GFileRef::CopyFrom(const GFileRef& other)
{
    m_Path = other.m_Path;
    m_Folder = other.m_Folder;
    m_ReadOnlyChoice = other.m_ReadOnlyChoice;
    m_OpenReadOnly = other.m_OpenReadOnly;
}

void GFileRef::AssignPath(const std::string& path)
{
    m_Path = path;
    m_pFileStream.reset();
    m_ReadOnlyChoice = false;
    m_OpenReadOnly = false;
    // Must follow the change of m_Path, which PathIsFolder tests.
    m_Folder = PathIsFolder();
}

std::string GFileRef::GetFileName() const { return GetFileNameFromPath(m_Path); }

bool GFileRef::Open(std::ios_base::openmode mode)
{
    if (!m_pFileStream)
        m_pFileStream = std::make_unique<std::fstream>();
    if (m_Path.empty())
        return false;
    // Opening a stream that is still open would fail and leave it on the old file.
    if (m_pFileStream->is_open())
        m_pFileStream->close();
    // Drops end-of-file or failure flags left by earlier use, so the state afterwards tells about
    // this open alone.
    m_pFileStream->clear();
    m_pFileStream->open(m_Path, mode);
    return m_pFileStream->is_open();
}

void GFileRef::Close()
{
    if (m_pFileStream)
        m_pFileStream->close();
}

void GFileRef::Clear()
{
    if (m_pFileStream && m_pFileStream->is_open())
        m_pFileStream->close();
    m_pFileStream.reset();
    m_Path.clear();
    OSCleanUp();
    m_Folder = false;
    m_ReadOnlyChoice = false;
    m_OpenReadOnly = false;
}

bool GFileRef::PathIsFolder() const
{
    if (m_Path.empty())
        return false;
    std::error_code error;
    // With the error_code argument, a missing or unreadable path gives false instead of an
    // exception.
    return std::filesystem::is_directory(m_Path, error);
}

std::string GetFileNameFromPath(const std::string& path)
{
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string GetDefaultSaveFileName(bool text)
{
    // The dot is added here, so the extension strings must not bring their own.
    return LoadResourceString(GStringID::kUntitled) + "." +
           LoadResourceString(text ? GStringID::kTextExtension : GStringID::kDocumentExtension);
}
