// Named callbacks between components, and the list of them that the wiring fills. A hook that
// nobody wired does nothing; the registry lets a test find every such hook by name.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace common {

class HookRegistry
{
public:
    struct Entry {
        QString name;
        std::function<bool()> wired;
    };
    void add(const QString &name, std::function<bool()> wired) { m_entries.push_back({name, std::move(wired)}); }
    QStringList names() const
    {
        QStringList out;
        for (const Entry &e : m_entries)
            out << e.name;
        return out;
    }
    QStringList unwired() const
    {
        QStringList out;
        for (const Entry &e : m_entries)
            if (!e.wired())
                out << e.name;
        return out;
    }

private:
    std::vector<Entry> m_entries;
};

template <class Sig>
class Hook;

// A callback slot that registers itself under its name. It neither copies nor moves, since the
// registry asks it by address whether it has been wired.
template <class R, class... Args>
class Hook<R(Args...)>
{
public:
    Hook(HookRegistry &registry, const QString &name) : m_name(name)
    {
        registry.add(name, [this] { return bool(m_fn); });
    }
    Hook(const Hook &) = delete;
    Hook &operator=(const Hook &) = delete;

    Hook &operator=(std::function<R(Args...)> fn)
    {
        m_fn = std::move(fn);
        return *this;
    }
    explicit operator bool() const { return bool(m_fn); }
    const QString &name() const { return m_name; }

    // Runs the wired callback; an unwired one does nothing and gives R's empty value.
    R operator()(Args... args) const
    {
        if (!m_fn)
            return R();
        return m_fn(std::forward<Args>(args)...);
    }

private:
    QString m_name;
    std::function<R(Args...)> m_fn;
};

} // namespace common
