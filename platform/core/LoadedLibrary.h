// A library the program opens itself when first needed rather than links (libcurl, SQLCipher,
// GIO): opened by the soname of the library the build found, its symbols kept out of the
// program's own lookups, and never closed (handles and types made by it live on).
#pragma once

#include <dlfcn.h>

namespace platform {

class LoadedLibrary
{
public:
    explicit LoadedLibrary(const char *soname) : m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

    bool loaded() const { return m_handle != nullptr; }
    // Binds call to the library's symbol name (found in the libraries it depends on too).
    template <class Call>
    void bind(Call &call, const char *name)
    {
        call = m_handle ? reinterpret_cast<Call>(::dlsym(m_handle, name)) : nullptr;
        m_complete = m_complete && call;
    }
    // Loaded, and every call bound.
    bool complete() const { return loaded() && m_complete; }

private:
    void *m_handle;
    bool m_complete = true;
};

} // namespace platform
