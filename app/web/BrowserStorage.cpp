#include "app/web/BrowserStorage.hpp"

#include <emscripten.h>
#include <sys/stat.h>
#include <system_error>

namespace Web {

namespace {

void (*afterOpen)() = nullptr;

EM_JS(void, MountAndRead, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(
        true, function(error) {
            if (error)
                console.warn('elements: the saved data could not be read from the browser: ' + error);
            _WebStorageOpened();
        });
});

EM_JS(void, WriteBack, (), {
    FS.syncfs(
        false, function(error) {
            if (error)
                console.warn('elements: the save could not be written to the browser: ' + error);
            else
                Module.storedWrites = (Module.storedWrites || 0) + 1;
        });
});

} // namespace

BrowserStorage::BrowserStorage(std::filesystem::path where) : folder(std::move(where)) {
}

void BrowserStorage::Open(void (*then)()) {
    afterOpen = then;
    MountAndRead(folder.c_str());
}

void BrowserStorage::WriteThroughChanges() {
    std::string now = Signature();
    if (now == written)
        return;
    written = std::move(now);
    WriteBack();
}

std::string BrowserStorage::Signature() const {
    std::string signature;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0)
            continue;
        signature += entry.path().filename().string() + ':' + std::to_string(info.st_ino) + ':' +
                     std::to_string(info.st_size) + ':' + std::to_string(info.st_mtime) + ';';
    }
    return signature;
}

} // namespace Web

extern "C" EMSCRIPTEN_KEEPALIVE void WebStorageOpened() {
    if (Web::afterOpen)
        Web::afterOpen();
}
