/*
 * Puts wrappers around the write calls of SQLite's default VFS, through its table of replaceable
 * system calls. Each wrapper checks one shared flag: when it is set the call fails with ENOSPC,
 * otherwise it goes on to the saved real function. The flag and the saved pointers belong to the
 * whole process, so one FullDisk at a time should exist.
 */
#include "support/FullDisk.h"

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<bool> full{false};
sqlite3_syscall_ptr realWrite = nullptr, realPwrite = nullptr, realPwrite64 = nullptr;

using WriteFn = ssize_t (*)(int, const void *, size_t);
using PwriteFn = ssize_t (*)(int, const void *, size_t, off_t);
using Pwrite64Fn = ssize_t (*)(int, const void *, size_t, off64_t);

ssize_t fullWrite(int fd, const void *buf, size_t n)
{
    // Nothing reaches the file, not even part of the buffer; errno has to be set because SQLite
    // reads it to tell a full disk from other write errors.
    if (full) {
        errno = ENOSPC;
        return -1;
    }
    return reinterpret_cast<WriteFn>(realWrite)(fd, buf, n);
}

ssize_t fullPwrite(int fd, const void *buf, size_t n, off_t at)
{
    if (full) {
        errno = ENOSPC;
        return -1;
    }
    return reinterpret_cast<PwriteFn>(realPwrite)(fd, buf, n, at);
}

ssize_t fullPwrite64(int fd, const void *buf, size_t n, off64_t at)
{
    if (full) {
        errno = ENOSPC;
        return -1;
    }
    return reinterpret_cast<Pwrite64Fn>(realPwrite64)(fd, buf, n, at);
}

sqlite3_vfs *engineFiles() { return sqlite3_vfs_find(nullptr); }

void replace(const char *name, sqlite3_syscall_ptr &real, sqlite3_syscall_ptr mine)
{
    sqlite3_vfs *vfs = engineFiles();
    // The real pointer is saved before the wrapper goes in, so the wrapper has something to call
    // from its first use. A name for which the VFS has no function gives null and is left alone.
    real = vfs->xGetSystemCall(vfs, name);
    if (real)
        vfs->xSetSystemCall(vfs, name, mine);
}

} // namespace

FullDisk::FullDisk()
{
    replace("write", realWrite, reinterpret_cast<sqlite3_syscall_ptr>(&fullWrite));
    replace("pwrite", realPwrite, reinterpret_cast<sqlite3_syscall_ptr>(&fullPwrite));
    replace("pwrite64", realPwrite64, reinterpret_cast<sqlite3_syscall_ptr>(&fullPwrite64));
}

FullDisk::~FullDisk()
{
    full = false;
    sqlite3_vfs *vfs = engineFiles();
    vfs->xSetSystemCall(vfs, nullptr, nullptr); // every call back to the system's own
}

void FullDisk::fill() { full = true; }
void FullDisk::clear() { full = false; }
