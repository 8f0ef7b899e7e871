#include "support/OrdinaryUser.h"

#include "support/SizeLimitedChild.h"

#include <QFile>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int giveToOrdinaryUser(const char *path, const struct stat *, int, struct FTW *)
{
    return ::lchown(path, ordinaryUserId, ordinaryUserId) == 0 ? 0 : 1;
}

} // namespace

QByteArray asOrdinaryUser(const QString &folder, const std::function<QByteArray()> &body)
{
    const QByteArray name = QFile::encodeName(folder);
    return inForkedChild(
        [name] {
            if (::geteuid() != 0)
                return true;
            // FTW_PHYS: a link is handed over itself and never followed out of the folder.
            if (::nftw(name.constData(), giveToOrdinaryUser, 16, FTW_PHYS) != 0)
                return false;
            if (::setgroups(0, nullptr) != 0 || ::setgid(ordinaryUserId) != 0 || ::setuid(ordinaryUserId) != 0)
                return false;
            // No way back to root: otherwise the test would prove nothing.
            return ::setuid(0) != 0 && ::geteuid() == ordinaryUserId;
        },
        body);
}
