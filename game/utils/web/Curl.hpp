#pragma once

#include <curl/curl.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Utils::Curl {

/// Initialises libcurl once for the process; every user calls it before making a handle.
void EnsureInitialised();

/// Deleters that hand each kind of libcurl object back to libcurl.
struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

/// An owned easy handle.
using Easy = std::unique_ptr<CURL, EasyDeleter>;
/// An owned multi handle.
using Multi = std::unique_ptr<CURLM, MultiDeleter>;
/// An owned URL handle.
using Url = std::unique_ptr<CURLU, UrlDeleter>;
/// An owned string list (header lines, quote commands).
using List = std::unique_ptr<curl_slist, ListDeleter>;

/// A fresh easy handle; throws `std::bad_alloc` when libcurl cannot make one.
Easy MakeEasy();
/// A string list of the given lines, in order.
List MakeList(const std::vector<std::string>& lines);

/// The text libcurl gives for a failed transfer: the detail of its error buffer when there is one, else the
/// generic text of the code.
std::string DescribeError(CURLcode code, const char* errorBuffer);

} // namespace Tessivar::Utils::Curl
