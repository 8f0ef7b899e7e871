// A library the program opens itself when first needed rather than links (GIO, which only an
// optional part needs): opened by the soname of the library the build found, its symbols kept out
// of the program's own lookups, and never closed (handles and types made by it live on).
#pragma once

#include <sys/types.h>

#include <mutex>

namespace platform {

class LoadedLibrary
{
public:
    // Opens the library (a soname or a path); the opening, and whatever the caller does with
    // the library while this object lives, is never beside a fork of forkOutsideLoads.
    explicit LoadedLibrary(const char *soname);

    bool loaded() const { return m_handle != nullptr; }
    // Binds call to the library's symbol name (found in the libraries it depends on too).
    template <class Call>
    void bind(Call &call, const char *name)
    {
        call = m_handle ? reinterpret_cast<Call>(symbol(name)) : nullptr;
        m_complete = m_complete && call;
    }
    // Loaded, and every call bound.
    bool complete() const { return loaded() && m_complete; }

private:
    void *symbol(const char *name) const;

    std::unique_lock<std::mutex> m_loading;
    void *m_handle;
    bool m_complete = true;
};

// fork(), never while a library is being opened by a LoadedLibrary. A child forked in the middle
// of a load inherits the dynamic loader's tables half changed, and its own loads (the modules a
// name lookup loads, say) may then fail or hang. GIO's opening can still come beside a proxy
// script's fork: in a GNOME session whose environment names a script for one scheme only
// (https_proxy=pac+...), a request of that scheme forks the script's process on its worker while
// a request of the other reads GNOME's setting, opening GIO on the reading thread.
pid_t forkOutsideLoads();

} // namespace platform
