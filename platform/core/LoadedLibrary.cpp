/*
 * One process-wide mutex, which a LoadedLibrary holds from before dlopen until it is destroyed and
 * forkOutsideLoads holds across fork(), keeps the opening of a library and a fork apart.
 */
#include "platform/core/LoadedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex &loading()
{
    static std::mutex held;
    return held;
}

} // namespace

LoadedLibrary::LoadedLibrary(const char *soname)
    : m_loading(loading()), m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
}

void *LoadedLibrary::symbol(const char *name) const { return ::dlsym(m_handle, name); }

pid_t forkOutsideLoads()
{
    const std::lock_guard noLoad(loading());
    return ::fork();
}

} // namespace platform
