// The proxy variables of the environment for the length of a test: those given, and none of the
// others; the ones before are put back when it ends.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

class ProxyEnvironment
{
public:
    explicit ProxyEnvironment(const std::map<QByteArray, QString> &values)
    {
        for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                                 "no_proxy", "NO_PROXY"}) {
            m_before.emplace(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                   : std::nullopt);
            const auto given = values.find(name);
            if (given != values.end())
                qputenv(name, given->second.toUtf8());
            else
                qunsetenv(name);
        }
    }
    ~ProxyEnvironment()
    {
        for (const auto &[name, value] : m_before) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }
    ProxyEnvironment(const ProxyEnvironment &) = delete;
    ProxyEnvironment &operator=(const ProxyEnvironment &) = delete;

private:
    std::map<QByteArray, std::optional<QByteArray>> m_before;
};
