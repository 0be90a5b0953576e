#include "game/utils/web/LoadWWW.hpp"

#include "engine/system/Folders.hpp"
#include "game/utils/text/XmlDocuments.hpp"
#include "game/utils/web/Url.hpp"
#include "game/utils/web/WebErrors.hpp"
#include "game/utils/web/WebTransfer.hpp"

#include <optional>

namespace Tessivar::Utils {

namespace Detail {

Engine::Sequence RunWebTransfer(std::string url, std::shared_ptr<DownloadHandler> downloadHandler,
                                WebData webData) {
    std::optional<std::vector<std::uint8_t>> body;
    if (!webData.Data().empty())
        body = webData.Data();
    auto transfer = std::make_unique<WebTransfer>(url, webData.Method(), std::move(downloadHandler),
                                                  std::move(body), webData.Headers());
    transfer->Send();
    while (!transfer->Step())
        co_await Engine::Wait::Frame();
    const bool succeeded = transfer->Result() == WebTransferResult::Success;
    const std::string error = transfer->Error();
    transfer.reset();
    if (!succeeded)
        throw WebRequestError("Can't load " + RedactUrl(url) + " b/c " + error);
}

} // namespace Detail

Engine::Sequence LoadWWW(std::string url, WebData webData, TextCallback onComplete) {
    auto buffer = std::make_shared<DownloadHandlerBuffer>();
    co_await LoadWWW<DownloadHandlerBuffer>(
        std::move(url), buffer, std::move(webData),
        [&onComplete](std::shared_ptr<DownloadHandlerBuffer> received) { onComplete(received->Text()); });
}

Engine::Sequence LoadWWW(std::string url, TextCallback onComplete) {
    co_await LoadWWW(std::move(url), WebData(), std::move(onComplete));
}

Engine::Sequence LoadWWW(std::string url, WebData webData, XmlCallback onComplete) {
    co_await LoadWWW(std::move(url), std::move(webData), TextCallback([&onComplete](const std::string& text) {
                         pugi::xml_document document =
                             ParseXml(text, XmlSpace::Normalise, XmlStrictness::OneRoot);
                         onComplete(document);
                     }));
}

Engine::Sequence LoadWWW(std::string url, XmlCallback onComplete) {
    co_await LoadWWW(std::move(url), WebData(), std::move(onComplete));
}

Engine::Sequence LoadStreamingAssetWWW(std::string path, XmlCallback onComplete) {
    co_await LoadWWW(StreamingAssetUrl(path), TextCallback([&onComplete](const std::string& text) {
                         pugi::xml_document document =
                             ParseXml(text, XmlSpace::Normalise, XmlStrictness::OneRoot);
                         onComplete(document);
                     }));
}

std::string StreamingAssetUrl(const std::string& path) {
    const std::string joined = CombinePath(Engine::Folders::StreamingAssetsPath().string(), path);
    std::string escaped;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = joined.find('/', start);
        escaped += EscapePathSegment(std::string_view(joined).substr(start, slash - start));
        if (slash == std::string::npos)
            break;
        escaped += '/';
        start = slash + 1;
    }
    return "file:///" + escaped;
}

std::string CombinePath(const std::string& first, const std::string& second) {
    if (second.empty())
        return first;
    if (first.empty() || second.front() == '/')
        return second;
    if (first.back() == '/')
        return first + second;
    return first + "/" + second;
}

} // namespace Tessivar::Utils
