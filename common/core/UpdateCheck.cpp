#include "common/core/UpdateCheck.h"

#include "common/core/Hosts.h"
#include "common/core/Text.h"

#include <QRegularExpression>
#include <QUrl>

namespace common {
namespace {

const QString crlf = QStringLiteral("\r\n");

UpdateNotice warning(const QString &title, const QString &text)
{
    return {title, text, UpdateNotice::Icon::Warning, UpdateNotice::Buttons::Ok, {}};
}

UpdateNotice notReachable(UpdateVariant variant, const QString &reason)
{
    if (variant == UpdateVariant::StartUp)
        return warning(QStringLiteral("자동 업데이트 확인 불가"),
                       withWebReason(QStringLiteral("Tavolin 웹페이지에 접속할 수 없어서 Tavolin의 새로운 버전이 "
                                                    "있는지 확인하지 못했습니다."),
                                     reason));
    return warning(QStringLiteral("접속 에러"),
                   withWebReason(QStringLiteral("Tavolin 웹사이트에 접속이 되지 않습니다.") + crlf + crlf
                                     + QStringLiteral("작업을 중단합니다."),
                                 reason));
}

UpdateNotice unreadable(UpdateVariant variant)
{
    if (variant == UpdateVariant::StartUp)
        return warning(QStringLiteral("자동 업데이트 확인 불가"),
                       QStringLiteral("알 수 없는 문제로 인해 Tavolin의 새로운 버전이 있는지 "
                                      "확인하지 못했습니다."));
    return warning(QStringLiteral("접속 에러"),
                   QStringLiteral("알 수 없는 에러가 발생했습니다. 다시 시도해 주세요."));
}

QString newestText(int running, double newest)
{
    return QStringLiteral("새로운 버전의 Tavolin이 배포되었습니다. (현재 버전: ") + QString::number(running)
           + QStringLiteral(", 최신 버전: ") + txt::numText(newest) + QStringLiteral(")");
}

// A newer build whose address the read cut off: opening what was read would send the person to a
// page that is not there and close the program for nothing.
UpdateNotice addressCut(int running, double newest)
{
    return warning(QStringLiteral("업데이트 요청"),
                   newestText(running, newest) + crlf + crlf
                       + QStringLiteral("그러나 Tavolin 웹페이지에서 새 버전의 다운로드 주소를 끝까지 읽지 "
                                        "못해서 웹페이지를 열 수 없습니다. 나중에 다시 시도해 주세요.")
                       + crlf + crlf + QStringLiteral("(현재 실행 중인 Tavolin은 종료하지 않습니다.)"));
}

} // namespace

QString updatecheckstatus()
{
    return QStringLiteral("Tavolin의 최신 버전을 확인하고 있습니다. 잠시만 기다려 주세요.");
}

QString updatepageurl() { return webSpaceFile(QStringLiteral("version.html")); }

bool updatepagerecognised(const QString &page)
{
    return txt::instr(page, QStringLiteral("Tavolin")) >= 5;
}

double updatepagebuild(const QString &page) { return txt::val(txt::left(page, 4)); }

QString updatepageaddress(const QString &page)
{
    const QStringList tokens = txt::split(page, QStringLiteral(" "));
    QString address = tokens.value(2);
    // The read may run on past the address into the next line; an address holds no line break.
    const qsizetype end = address.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\t]")));
    if (end >= 0)
        address.truncate(end);
    return address;
}

bool updatepageaddresswhole(const UpdatePage &page)
{
    const QStringList tokens = txt::split(page.line, QStringLiteral(" "));
    if (tokens.size() < 3)
        return false;
    // A blank after it, or a tab within it, ends the address before the end of what was read.
    return page.whole || tokens.size() > 3 || tokens.at(2).contains(QLatin1Char('\t'));
}

QString updatepagetext(int build, const QString &address)
{
    return QString::number(build) + QStringLiteral(" Tavolin ") + address + QStringLiteral("\r\n");
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

std::optional<UpdateNotice> updatenotice(const UpdatePage &page, UpdateVariant variant, int running)
{
    if (!updatepagerecognised(page.line))
        return notReachable(variant, page.reason);
    const double newest = updatepagebuild(page.line);
    if (newest > running) {
        const QString address = updatepageaddress(page.line);
        if (!address.isEmpty() && !updatepageaddresswhole(page))
            return addressCut(running, newest);
        // Offering an update and then closing the program with nothing to open would leave
        // the user with neither build: a page without a web address counts as unreadable.
        if (!isWebAddress(address))
            return unreadable(variant);
        return UpdateNotice{
            QStringLiteral("업데이트 요청"),
            newestText(running, newest) + crlf + crlf
                + QStringLiteral("예(Y)를 누르시면 새 버전 다운로드를 위해 Tavolin 웹페이지를 "
                                 "엽니다. (권장)")
                + crlf + crlf + QStringLiteral("(현재 실행 중인 Tavolin은 업데이트를 위해 종료합니다.)"),
            UpdateNotice::Icon::None, UpdateNotice::Buttons::YesNo, address};
    }
    if (newest == running) {
        if (variant == UpdateVariant::StartUp)
            return std::nullopt;
        return UpdateNotice{QStringLiteral("버전 확인"),
                            QStringLiteral("현재 사용중이신 Tavolin은 최신 버전입니다."),
                            UpdateNotice::Icon::Information, UpdateNotice::Buttons::Ok, {}};
    }
    return unreadable(variant);
}

} // namespace common
