/*
 * Takes an exclusive flock on a lock file and ties it to one descriptor, which a StoreLock owns
 * and closes. Moving hands the descriptor on and leaves -1 behind, so a lock is released once, by
 * its last owner.
 */
#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

StoreLock::StoreLock(StoreLock&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (mFd >= 0) ::close(mFd);
        mFd = std::exchange(other.mFd, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    // The file stays: removing it would let two starting games each lock a different inode.
    if (mFd >= 0) ::close(mFd);
}

Result<StoreLock> StoreLock::Acquire(const std::string& lockPath, const std::string& storePath,
                                     bool* inUse) {
    if (inUse) *inUse = false;
    // An flock belongs to the open file, so without O_CLOEXEC a program started by the game could
    // inherit the descriptor and keep the lock after the game ends.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access: a lock file left by another user still serves.
    if (fd < 0 && errno == EACCES) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Error{fmt::format("preference store {}: cannot open its lock file {}: {}", storePath,
                                 lockPath, std::strerror(errno))};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            if (inUse) *inUse = true;
            return Error{
                fmt::format("preference store {} is in use by another running instance of the game "
                            "(lock file {}); close it first",
                            storePath, lockPath)};
        }
        return Error{fmt::format("preference store {}: cannot lock {}: {}", storePath, lockPath,
                                 std::strerror(error))};
    }
    StoreLock lock;
    lock.mFd = fd;
    return lock;
}

}  // namespace engine
