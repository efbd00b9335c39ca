// A file or folder named by its full path, and the file stream through which a document is
// written and read once it has been opened. Paths use "/"; paths with "\" are understood too.
#pragma once

#include <fstream>
#include <memory>
#include <string>

class GFileRef {
public:
    GFileRef();
    // A copy takes the path and the three flags, never the stream.
    GFileRef(const GFileRef& other);
    GFileRef& operator=(const GFileRef& other);
    virtual ~GFileRef();

    // Takes over the path, the folder flag, the read-only choice and the open-read-only wish;
    // this reference's own stream stays as it is.
    void CopyFrom(const GFileRef& other);

    void SetPath(const std::string& path) { m_Path = path; }
    std::string GetPath() const { return m_Path; }

    // Sets the path, drops any stream, clears both read-only flags and marks the reference as a
    // folder when the path names an existing folder.
    void AssignPath(const std::string& path);

    // The file name of the path (GetFileNameFromPath).
    std::string GetFileName() const;

    // Opens the file at the path with the mode (std::ios::in to read a document, std::ios::out
    // to write one) and answers whether it is open. The stream is made on first use and kept
    // for later opens; a stream left open is closed first. An empty path opens nothing.
    bool Open(std::ios_base::openmode mode);
    std::fstream* GetFileStream() { return m_pFileStream.get(); }
    // Closes the stream when there is one; a failed close leaves the stream's fail state set.
    void Close();
    // Closes and drops the stream, empties the path and clears every flag.
    void Clear();

    bool IsFolder() const { return m_Folder; }
    void SetIsFolder(bool folder) { m_Folder = folder; }
    bool GetReadOnlyChoice() const { return m_ReadOnlyChoice; }
    void SetReadOnlyChoice(bool readOnly) { m_ReadOnlyChoice = readOnly; }
    bool GetOpenReadOnly() const { return m_OpenReadOnly; }
    void SetOpenReadOnly(bool readOnly) { m_OpenReadOnly = readOnly; }

    // True when the path is not empty and names an existing folder.
    bool PathIsFolder() const;

    // The open chooser, starting in the current folder with the read-only check box; on OK the
    // reference takes the chosen path, and both read-only flags take the box's state.
    static bool ChooseFileToOpen(GFileRef& ref, const std::string& initialFileName = {});
    // The save chooser for a document, or with text for a text file, proposing the given file
    // name (without its extension), or "Untitled" when none is given; on OK the reference
    // takes the chosen path.
    static bool ChooseFileToSave(GFileRef& ref, bool text,
                                 const std::string& proposedFileName = {});

protected:
    // Platform clean-up when the reference is cleared or destroyed; nothing to do here.
    virtual void OSCleanUp() {}

private:
    std::unique_ptr<std::fstream> m_pFileStream;
    std::string m_Path;
    bool m_Folder = false;
    bool m_ReadOnlyChoice = false;
    bool m_OpenReadOnly = false;
};

// The text after the path's last "\" or "/", or the whole path when it has neither; empty for
// an empty path. Colons are not separators.
std::string GetFileNameFromPath(const std::string& path);

// "Untitled" with the document's extension, or with text, the text file's: Untitled.qz3,
// Untitled.txt.
std::string GetDefaultSaveFileName(bool text);
