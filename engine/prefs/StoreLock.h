// Holds the store's lock file so that a second running game cannot open the same store.
#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

class StoreLock {
public:
    StoreLock() = default;
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    // Takes `lockPath` without waiting; fails when another process (or another open store of
    // this one) holds it. The kernel drops the lock when the holder dies, even by SIGKILL.
    // `inUse` tells the two failures apart: held by another game, or no lock file possible.
    static Result<StoreLock> Acquire(const std::string& lockPath, const std::string& storePath,
                                     bool* inUse = nullptr);

    bool held() const { return mFd >= 0; }

private:
    int mFd = -1;
};

}  // namespace engine
