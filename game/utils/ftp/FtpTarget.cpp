#include "game/utils/ftp/FtpTarget.hpp"

#include "game/utils/web/Curl.hpp"
#include "game/utils/web/Url.hpp"
#include "game/utils/web/WebErrors.hpp"

#include <memory>
#include <new>

namespace Tessivar::Utils {

namespace {

struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

std::string Get(CURLU* handle, CURLUPart part, unsigned flags = 0) {
    CurlText value;
    if (curl_url_get(handle, part, &value.text, flags) != CURLUE_OK || !value.text)
        return {};
    return value.text;
}

std::string Decode(const std::string& segment) {
    int length = 0;
    std::unique_ptr<char, decltype(&curl_free)> decoded(
        curl_easy_unescape(nullptr, segment.c_str(), static_cast<int>(segment.size()), &length), &curl_free);
    if (!decoded)
        throw std::bad_alloc();
    return std::string(decoded.get(), static_cast<std::size_t>(length));
}

} // namespace

FtpTarget ParseFtpTarget(const std::string& url) {
    RequireAbsoluteUrl(url, {"ftp"});
    Curl::Url handle(curl_url());
    if (!handle)
        throw std::bad_alloc();
    if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        throw InvalidUrlError(url, "does not parse");
    if (!Get(handle.get(), CURLUPART_QUERY).empty() || !Get(handle.get(), CURLUPART_FRAGMENT).empty())
        throw InvalidUrlError(url, "an FTP address has no query or fragment");
    curl_url_set(handle.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(handle.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(handle.get(), CURLUPART_OPTIONS, nullptr, 0);

    FtpTarget target;
    target.url = Get(handle.get(), CURLUPART_URL);
    std::string path = Get(handle.get(), CURLUPART_PATH);
    if (path.empty())
        path = "/";
    target.folderForm = path.back() == '/';
    std::string trimmed = path;
    if (target.folderForm && trimmed.size() > 1)
        trimmed.pop_back();
    if (trimmed == "/")
        return target; // the root: no parent, no name
    const auto slash = trimmed.rfind('/');
    target.name = Decode(trimmed.substr(slash + 1));
    curl_url_set(handle.get(), CURLUPART_PATH, trimmed.substr(0, slash + 1).c_str(), 0);
    target.parentUrl = Get(handle.get(), CURLUPART_URL);
    return target;
}

bool IsSendableName(const std::string& name) {
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

std::optional<std::string> CredentialsProblem(const std::string& userName, const std::string& password) {
    if (!IsSendableName(userName))
        return "the user name holds a line break or NUL";
    if (!IsSendableName(password))
        return "the password holds a line break or NUL";
    return std::nullopt;
}

} // namespace Tessivar::Utils
