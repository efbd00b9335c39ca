// Writing a whole file so that a failure never damages the file already there: the text goes
// to a temporary file in the same folder, which is flushed to the disk and renamed over the
// target only when every byte was written.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

enum class GSafeFileWriteResult {
    kWritten,         // the target now holds exactly the text
    kOpenFailed,      // no file could be made in the target's folder; nothing changed
    kWriteFailed,     // writing, flushing or renaming failed; the target is unchanged
    kNotRegularFile,  // the target is a folder, device, pipe or socket; nothing changed
};

// Runs `write` on a stream whose text goes into the file at the path as described above.
// A path that is a symbolic link writes the file the link points to; the link stays. A file
// marked read-only is refused as one that cannot be made (kOpenFailed); a target that exists
// and is not a regular file is refused at once, before anything is written or waited for. On failure `reason`
// (when given) receives the system's description of the error, and no
// temporary file is left behind. Temporary files that earlier saves of the same target left
// behind are removed first.
GSafeFileWriteResult WriteFileSafely(const std::string& path,
                                     const std::function<void(std::ostream&)>& write,
                                     std::string* reason);

// The start of the names of the temporary files that saves of the target write, in the
// target's folder: ".tabulix-save-", a tag made from the target's file name, and "-"; six
// characters follow. A save killed part-way leaves such a file behind; the next save of the
// same target removes it, when it is a regular file of this user that no save is writing.
std::string SafeWriteTemporaryPrefix(const std::string& path);

// Makes a write past the process's file-size limit fail with its error (EFBIG) instead of
// ending the program with SIGXFSZ. Called at start-up and by every safe write.
void IgnoreFileSizeLimitSignal();
