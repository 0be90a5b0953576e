#pragma once

#include "game/utils/web/HttpResponse.hpp"

#include <future>
#include <map>
#include <string>

namespace Tessivar::Utils {

/// Sends one request on a worker thread and returns at once. With the method exactly "POST", `pJsonContent`
/// is the body (UTF-8, "application/json; charset=utf-8"); other methods send no body. The future holds the
/// response as received whatever its status, or the failure: `InvalidUrlError` for an address that is not
/// absolute HTTP or HTTPS, `ArgumentOutOfRangeError` for a refused method or header (see
/// `RequireAcceptedHeader`; Content-Type comes from the body), `WebRequestError` for a connection, TLS,
/// transfer or 100 s time-out failure (for the whole call). Redirects are followed, but not from HTTPS to
/// HTTP. The call itself never throws.
std::future<HttpResponse> WebRequest(const std::string& pMethod, const std::string& pUrl,
                                     const std::string& pJsonContent,
                                     const std::map<std::string, std::string>& pHeaders);

} // namespace Tessivar::Utils
