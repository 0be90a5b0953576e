#pragma once

#include "engine/core/Sequence.hpp"
#include "game/utils/web/DownloadHandler.hpp"
#include "game/utils/web/WebData.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Tessivar::Utils {

/// Callback of the text members.
using TextCallback = std::function<void(const std::string&)>;
/// Callback of the XML members: the new document, parsed from the text.
using XmlCallback = std::function<void(pugi::xml_document&)>;

namespace Detail {
/// The transfer part of the core: sends `webData` to `url` as a `WebTransfer`, one step per frame, and
/// ends when it is done; fails with "Can't load <url> b/c <error>" when the result is not a success.
Engine::Sequence RunWebTransfer(std::string url, std::shared_ptr<DownloadHandler> downloadHandler,
                                WebData webData);
} // namespace Detail

/// Downloads `url` (HTTP, HTTPS or file) into `downloadHandler` with the method, body (only when not
/// empty) and headers of `webData`, across frames, then calls `onComplete` with the handler, whose data
/// stays readable. There is no time limit, and redirects do not go from HTTPS to HTTP; a POST, PUT or PATCH
/// without a body says "Content-Length: 0". A request that does not succeed ends the sequence with the
/// failure "Can't load <url> b/c <error>" and no callback; so do an invalid URL, a missing handler and a
/// refused header or method. Nothing happens until the sequence runs.
template <std::derived_from<DownloadHandler> T>
Engine::Sequence LoadWWW(std::string url, std::shared_ptr<T> downloadHandler, WebData webData,
                         std::function<void(std::shared_ptr<T>)> onComplete) {
    co_await Detail::RunWebTransfer(std::move(url), downloadHandler, std::move(webData));
    onComplete(downloadHandler);
}

/// `LoadWWW` with a default `WebData` (a GET without body or headers).
template <std::derived_from<DownloadHandler> T>
Engine::Sequence LoadWWW(std::string url, std::shared_ptr<T> downloadHandler,
                         std::function<void(std::shared_ptr<T>)> onComplete) {
    co_await LoadWWW<T>(std::move(url), std::move(downloadHandler), WebData(), std::move(onComplete));
}

/// Downloads into a new buffer and passes the received data as text (decoded by the charset of the
/// response's Content-Type, else as UTF-8).
Engine::Sequence LoadWWW(std::string url, WebData webData, TextCallback onComplete);
/// The text member with a default `WebData`.
Engine::Sequence LoadWWW(std::string url, TextCallback onComplete);
/// The text member with `webData`, passing a new XML document parsed from the text; text that does not
/// parse ends the sequence with the parse failure and no callback.
Engine::Sequence LoadWWW(std::string url, WebData webData, XmlCallback onComplete);
/// The XML member with a default `WebData`.
Engine::Sequence LoadWWW(std::string url, XmlCallback onComplete);

/// Reads `path` below the streaming-assets folder (see `StreamingAssetUrl`) as an XML document.
Engine::Sequence LoadStreamingAssetWWW(std::string path, XmlCallback onComplete);

/// "file:///" followed directly by the streaming-assets folder joined with `path` (`CombinePath`: a rooted
/// `path` replaces the folder). Characters that cannot stand in a URL path (space, "%", "?", "#", bytes
/// outside ASCII) are written as %XX; "/" is kept.
std::string StreamingAssetUrl(const std::string& path);

/// Joins two path texts by the platform's rule: a "/" between them unless the first is empty or already
/// ends with one; a rooted `second` (starting with "/") replaces the whole; an empty `second` leaves
/// `first` unchanged.
std::string CombinePath(const std::string& first, const std::string& second);

} // namespace Tessivar::Utils
