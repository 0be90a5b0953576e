#include "game/utils/web/Curl.hpp"

#include <mutex>
#include <new>
#include <stdexcept>

namespace Tessivar::Utils::Curl {

void EnsureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not be initialised");
    });
}

Easy MakeEasy() {
    EnsureInitialised();
    Easy easy(curl_easy_init());
    if (!easy)
        throw std::bad_alloc();
    return easy;
}

List MakeList(const std::vector<std::string>& lines) {
    List list;
    for (const auto& line : lines) {
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (!grown)
            throw std::bad_alloc();
        list.release();
        list.reset(grown);
    }
    return list;
}

std::string DescribeError(CURLcode code, const char* errorBuffer) {
    std::string detail = errorBuffer ? errorBuffer : "";
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r'))
        detail.pop_back();
    return detail.empty() ? curl_easy_strerror(code) : detail;
}

} // namespace Tessivar::Utils::Curl
