#include "game/utils/ftp/SendFileToFtp.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/collections/SkipLast.hpp"
#include "game/utils/ftp/FtpOperations.hpp"
#include "game/utils/ftp/FtpTarget.hpp"
#include "game/utils/web/Url.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tessivar::Utils {

namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos)
            return segments;
        start = slash + 1;
    }
}

// The segments as a relative reference whose segments mean exactly their text.
std::string Reference(const std::vector<std::string>& segments, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += '/';
        // Dot segments keep their meaning of this and the parent folder.
        out += segments[i] == "." || segments[i] == ".." ? segments[i] : EscapePathSegment(segments[i]);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& segments, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += (i > 0 ? "/" : "") + segments[i];
    return out;
}

std::optional<std::string> Resolve(const std::string& url, const std::string& reference,
                                   const std::string& shownPath) {
    auto resolved = ResolveUrl(url, reference);
    if (!resolved)
        Engine::Log::Warning("Can't create url " + RedactUrl(url) + " with path " + shownPath);
    return resolved;
}

bool Contains(const std::vector<std::string>& entries, const std::string& name) {
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

} // namespace

bool SendFileToFtp(const std::string& url, const std::string& userName, const std::string& password,
                   const std::string& path, std::span<const std::uint8_t> data, bool forceReplace,
                   bool enableSsl) {
    if (FailsForSpace(url, {"ftp"}))
        return false;
    ParseFtpTarget(url); // the base must be an FTP address; this throws otherwise
    if (const auto problem = CredentialsProblem(userName, password)) {
        Engine::Log::Warning(RedactUrl(url) + ": " + *problem);
        return false;
    }
    const std::vector<std::string> segments = Split(path);
    const std::string& fileName = segments.back();
    if (fileName.empty()) {
        Engine::Log::Warning("File path not set");
        return false;
    }

    std::size_t level = 0;
    for (const std::string& folder : SkipLast(segments, 1)) {
        ++level;
        if (folder.empty() || folder == "." || folder == "..")
            continue;
        const auto folderUrl = Resolve(url, Reference(segments, level), Joined(segments, level));
        if (!folderUrl)
            return false;
        // A folder is found in the listing of its parent: the listing of the folder itself shows what is
        // inside it, not its own name.
        const auto parentUrl = Resolve(*folderUrl, "./", Joined(segments, level));
        if (!parentUrl)
            return false;
        if (Contains(FtpListDirectory(*parentUrl, userName, password, enableSsl), folder))
            continue;
        // A folder the listing did not show may still be there: some servers list without hidden names.
        if (!FtpMakeDirectory(*folderUrl, userName, password, enableSsl) &&
            !FtpFolderExists(*folderUrl, userName, password, enableSsl))
            return false;
    }

    const auto fileUrl = Resolve(url, Reference(segments, segments.size()), path);
    if (!fileUrl)
        return false;
    if (!forceReplace && Contains(FtpListDirectory(*fileUrl, userName, password, enableSsl), fileName)) {
        Engine::Log::Info("File " + path + " already exist. Skip");
        return true;
    }
    return FtpUploadFile(*fileUrl, userName, password, data, enableSsl);
}

} // namespace Tessivar::Utils
