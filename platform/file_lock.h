// An exclusive advisory lock (flock) on a file, held while the file is
// backed up and replaced, so that two runs never handle one file at once.
#pragma once

#include <string>

#include "platform/file_io.h"

namespace zandrel {

class FileLock {
public:
    // Briefly: a few seconds, time for another run to finish with the file,
    // not for one that is stopped.
    enum class Wait { No, Briefly, Yes };

    // Locks the file at path. A file replaced by a rename between the open
    // and the lock is let go and the new one at path locked in its place,
    // so that the lock held is on the file the name holds. With create, a
    // missing file is made empty first.
    FileLock(const std::string& path, Wait wait, bool create = false);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_ >= 0; }
    // Another process holds the lock (Wait::No and Wait::Briefly only).
    bool HeldElsewhere() const { return heldElsewhere_; }
    // The locked file as it stands.
    const FileIdentity& Identity() const { return identity_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    FileIdentity identity_;
};

}  // namespace zandrel
