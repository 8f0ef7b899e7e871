// The reason of each failure of a request, in the Korean sentence a person reads.
#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QDir>

namespace platform {
namespace {

// Turns a WebError into its sentence through one switch on its kind, reading only the fields which
// that kind fills: detail for a name, an address or a path, count for a span or a size, and
// status, announced and errnum for one kind each. Two local helpers word the numbers. Count is
// milliseconds where durationText takes it and bytes where sizeText does, so the code that fills
// the error must match the unit to the kind. A separate predicate picks out the kinds that stopped
// at a bound, and uses no text.
QString durationText(qint64 ms)
{
    // Minutes only when they come out whole: 120000 gives 2분, 90000 gives 90초. The division by
    // 1000.0 keeps fractions, so 1500 gives 1.5초. Zero is divisible too, and the first test sends
    // it to seconds.
    return ms > 0 && ms % 60000 == 0 ? QStringLiteral("%1분").arg(ms / 60000)
                                     : QString::number(ms / 1000.0) + QStringLiteral("초");
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    // Rounds nothing: 5242880 gives 5 MB, while 1572864 (one and a half) stays in bytes. The first
    // test keeps zero, also divisible, from reading 0 MB.
    return bytes >= mb && bytes % mb == 0 ? QStringLiteral("%1 MB").arg(bytes / mb)
                                          : QStringLiteral("%1 바이트").arg(bytes);
}

} // namespace

// An empty text means there is no failure to tell, so a caller can't count on a sentence for None.
QString webFailureText(const WebError &error)
{
    switch (error.kind) {
    case WebFailure::None:
        return {};
    case WebFailure::NotWebAddress:
        return QStringLiteral("웹 주소(http 또는 https)가 아니어서 요청하지 않았습니다.");
    case WebFailure::NameNotFound:
        return QStringLiteral("서버 이름(%1)을 찾을 수 없습니다. 주소가 맞는지, 인터넷에 연결되어 있는지 확인해 주세요.")
            .arg(error.detail);
    case WebFailure::NoConnection:
        return QStringLiteral("서버(%1)에 연결할 수 없습니다. 서버가 꺼져 있거나 주소가 잘못되었을 수 있습니다.")
            .arg(error.detail);
    case WebFailure::NoAnswer:
        return QStringLiteral("서버가 %1 동안 응답하지 않아 기다리기를 멈췄습니다.").arg(durationText(error.count));
    case WebFailure::CertificateUntrusted:
        return QStringLiteral("서버의 보안 인증서를 신뢰할 수 없어 연결하지 않았습니다. 이 컴퓨터가 믿는 기관이 발급한 인증서가 아닙니다.");
    case WebFailure::CertificateOtherName:
        return QStringLiteral("서버의 보안 인증서가 다른 서버 이름의 것이어서 연결하지 않았습니다.");
    case WebFailure::CertificateExpired:
        return QStringLiteral("서버의 보안 인증서가 만료되어(유효 기간이 아니어서) 연결하지 않았습니다.");
    case WebFailure::SecureConnectionFailed:
        return QStringLiteral("서버와 보안 연결(https)을 맺지 못했습니다.");
    case WebFailure::ProxyRefused:
        return QStringLiteral("프록시 서버가 연결을 거절했습니다. 프록시 설정을 확인해 주세요.");
    case WebFailure::ProxyUnreachable:
        return QStringLiteral("프록시 서버(%1)에 연결할 수 없습니다. 프록시 서버가 꺼져 있거나 프록시 설정이 잘못되었을 수 있습니다.")
            .arg(error.detail);
    case WebFailure::ProxyNameNotFound:
        return QStringLiteral("프록시 서버 이름(%1)을 찾을 수 없습니다. 프록시 설정이 맞는지, 인터넷에 연결되어 있는지 확인해 주세요.")
            .arg(error.detail);
    case WebFailure::ProxyCut:
        return QStringLiteral("프록시 서버(%1)를 거쳐 받는 중에 연결이 끊어져 받기를 멈췄습니다.").arg(error.detail);
    case WebFailure::ProxyScriptNoAnswer:
        // With no script address known, this wording avoids empty brackets in the sentence.
        if (error.detail.isEmpty())
            return QStringLiteral("프록시 자동 설정이 %1 동안 응답하지 않아 기다리기를 멈췄습니다. 프록시 설정을 확인해 주세요.")
                .arg(durationText(error.count));
        // Both values go into one arg call, which fills the places in a single pass: a "%2F"
        // inside the address is not taken for the second place.
        return QStringLiteral("프록시 자동 설정 스크립트(%1)가 %2 동안 응답하지 않아 기다리기를 멈췄습니다. 프록시 설정을 확인해 주세요.")
            .arg(error.detail, durationText(error.count));
    case WebFailure::ProxyScriptUnreadable:
        return QStringLiteral("프록시 자동 설정 스크립트(%1)에 오류가 있어 실행할 수 없습니다. 프록시 설정을 확인해 주세요.")
            .arg(error.detail);
    case WebFailure::ProxyScriptTooLarge:
        return QStringLiteral("프록시 자동 설정 스크립트(%1)가 %2를 넘어 받기를 멈췄습니다. 프록시 설정을 확인해 주세요.")
            .arg(error.detail, sizeText(error.count));
    case WebFailure::ProxyLogin:
        return QStringLiteral("프록시 서버가 로그인을 요구합니다. 프록시의 사용자 이름과 암호를 확인해 주세요.");
    case WebFailure::PageNotFound:
        return QStringLiteral("서버에 해당 페이지가 없습니다(404). 주소를 확인해 주세요.");
    case WebFailure::ErrorStatus:
        if (!error.detail.isEmpty())
            return QStringLiteral("서버나 프록시 서버(%1)가 오류 상태(%2)로 응답했습니다.").arg(error.detail).arg(error.status);
        return QStringLiteral("서버가 오류 상태(%1)로 응답했습니다.").arg(error.status);
    case WebFailure::ReplyCut:
        return QStringLiteral("서버가 내용을 다 보내기 전에 연결을 끊어 받기를 멈췄습니다.");
    case WebFailure::ReplyShort:
        // Announced comes first, then what arrived: 2097152 and 1000 read as 2 MB and 1000 바이트.
        return QStringLiteral("서버가 알린 %1 중 %2만 보내고 연결을 끊어 받기를 멈췄습니다.")
            .arg(sizeText(error.announced), sizeText(error.count));
    case WebFailure::ReplyMalformed:
        return QStringLiteral("서버의 응답을 읽을 수 없습니다. 웹 서버의 응답 형식이 아닙니다.");
    case WebFailure::ChunkUnreadable:
        return QStringLiteral("서버가 보낸 내용의 묶음 길이를 읽을 수 없어 받기를 멈췄습니다.");
    case WebFailure::HeadersTooLarge:
        return QStringLiteral("서버가 보낸 응답 머리글(헤더)이 너무 커서 받기를 멈췄습니다.");
    case WebFailure::EmptyBody:
        return QStringLiteral("서버가 보낸 내용이 비어 있어 받기를 멈췄습니다.");
    case WebFailure::TooLarge:
        return QStringLiteral("서버가 보낸 내용이 %1를 넘어 받기를 멈췄습니다.").arg(sizeText(error.count));
    case WebFailure::PastDeadline:
        return QStringLiteral("%1 안에 다 받지 못해 받기를 멈췄습니다.").arg(durationText(error.count));
    case WebFailure::RedirectAway:
        return QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.").arg(error.detail);
    case WebFailure::RedirectNotWeb:
        // The sentence adds the colon itself, so detail must be the bare scheme, such as ftp.
        return QStringLiteral("서버가 웹 주소가 아닌 주소(%1:)로 보내려 해서 받기를 멈췄습니다.").arg(error.detail);
    case WebFailure::TooManyRedirects:
        // The number is the limit constant itself, not a field of the error, so the sentence
        // follows a change of the limit.
        return QStringLiteral("서버가 주소를 %1번 넘게 옮겨 받기를 멈췄습니다.").arg(webMaxRedirects);
    case WebFailure::Cancelled:
        return QStringLiteral("프로그램이나 창을 닫아서 요청을 멈췄습니다.");
    case WebFailure::WriteFailed:
        // The cause comes from the number kept in the error, since errno itself may have been
        // changed by later calls.
        return QStringLiteral("받은 내용을 파일(%1)에 쓰지 못했습니다. %2")
            .arg(QDir::toNativeSeparators(error.detail), writeCauseText(error.errnum));
    }
    // Reached only by a value no case names. The switch has no default, so a compiler can warn
    // when a new kind lacks its sentence.
    return {};
}

bool webFailureAtBound(WebFailure kind)
{
    switch (kind) {
    case WebFailure::TooLarge:
    case WebFailure::PastDeadline:
    case WebFailure::RedirectAway:
    case WebFailure::RedirectNotWeb:
    case WebFailure::TooManyRedirects:
    case WebFailure::HeadersTooLarge:
        return true;
    // A new kind lands here silently and counts as not at a bound, as NoAnswer and
    // ProxyScriptTooLarge do: one that should count must be listed above.
    default:
        return false;
    }
}

} // namespace platform
