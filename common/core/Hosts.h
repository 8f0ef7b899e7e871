// The two outside servers the program talks to, configured in one place.
//
// Each address is looked up in this order: the environment variable, then a line of the file
// "hosts.ini" in the data folder, then the built-in default. The file holds lines key=value:
//   registration_server=http://127.0.0.1:8080
//   web_space=http://127.0.0.1:8080/tavolin
// Tests and the demo point both at a server on this machine.
#pragma once

#include <QString>

namespace common {

// The registration server's scheme and host (and port), no trailing "/": request paths such
// as "/sugang/cc/cc100.action" are put right after it. Environment: TAVOLIN_REGISTRATION_SERVER.
QString registrationServer();

// The folder of the maker's web space, no trailing "/". Environment: TAVOLIN_WEB_SPACE.
QString webSpace();
// A file of that folder: webSpaceFile("version.html").
QString webSpaceFile(const QString &name);

} // namespace common
