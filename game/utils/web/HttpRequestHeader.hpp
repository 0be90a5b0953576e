#pragma once

#include <string_view>

namespace Tessivar::Utils {

/// The standard HTTP request headers, as keys of the header maps of the blocking calls.
enum class HttpRequestHeader {
    CacheControl,
    Connection,
    Date,
    KeepAlive,
    Pragma,
    Trailer,
    TransferEncoding,
    Upgrade,
    Via,
    Warning,
    Allow,
    ContentLength,
    ContentType,
    ContentEncoding,
    ContentLanguage,
    ContentLocation,
    ContentMd5,
    ContentRange,
    Expires,
    LastModified,
    Accept,
    AcceptCharset,
    AcceptEncoding,
    AcceptLanguage,
    Authorization,
    Cookie,
    Expect,
    From,
    Host,
    IfMatch,
    IfModifiedSince,
    IfNoneMatch,
    IfRange,
    IfUnmodifiedSince,
    MaxForwards,
    ProxyAuthorization,
    Referer,
    Range,
    Te,
    Translate,
    UserAgent,
};

/// The header's name as sent ("Authorization", "If-None-Match", "TE").
std::string_view HeaderName(HttpRequestHeader header);

} // namespace Tessivar::Utils
