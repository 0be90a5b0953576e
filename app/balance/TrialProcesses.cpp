/*
 * Runs each play in a forked child and collects the results over pipes. A child plays its request,
 * writes the result as JSON and exits; the parent polls the read ends, gathers the text until end
 * of file, reaps the child and parses what came. Failures on either side are turned into a
 * TrialResult by Failed, so a lost play still fills its slot. ToJson and FromJson are the two ends
 * of one format and must change together.
 */
#include "app/balance/TrialProcesses.hpp"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Balance {

namespace {

using Headless::TrialRequest;
using Headless::TrialResult;
using nlohmann::json;

// `stuck` is written only when it is set; FromJson takes a missing key as no value.
json ToJson(const TrialResult& r) {
    json j = {{"victory", r.victory},
              {"seconds", r.seconds},
              {"lowestHealth", r.lowestHealth},
              {"maximumHealth", r.maximumHealth},
              {"shotsTaken", r.shotsTaken},
              {"explosionsTaken", r.explosionsTaken},
              {"blowsTaken", r.blowsTaken},
              {"revivals", r.revivals},
              {"errors", r.errors}};
    if (r.stuck)
        j["stuck"] = *r.stuck;
    return j;
}

// A missing key or a wrong type throws, which PlayInProcesses turns into a failed play.
TrialResult FromJson(const json& j) {
    TrialResult r;
    r.victory = j.at("victory").get<bool>();
    r.seconds = j.at("seconds").get<double>();
    r.lowestHealth = j.at("lowestHealth").get<int>();
    r.maximumHealth = j.at("maximumHealth").get<int>();
    r.shotsTaken = j.at("shotsTaken").get<int>();
    r.explosionsTaken = j.at("explosionsTaken").get<int>();
    r.blowsTaken = j.at("blowsTaken").get<int>();
    r.revivals = j.at("revivals").get<int>();
    r.errors = j.at("errors").get<std::vector<std::string>>();
    if (j.contains("stuck"))
        r.stuck = j.at("stuck").get<std::string>();
    return r;
}

TrialResult Failed(std::string why) {
    TrialResult r;
    r.stuck = std::move(why);
    return r;
}

// A pipe may accept only part of the text, so this continues from the first unwritten byte: after
// 4096 of 10000 bytes, the next write starts at 4096. On an error it gives up, and the parent then
// finds text that does not parse.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        at += static_cast<std::size_t>(n);
    }
}

/// The child's side: plays and writes its result as one JSON text; never returns.
[[noreturn]] void PlayChild(const TrialRequest& request, int fd) {
    std::string text;
    try {
        text = ToJson(Headless::PlayTrial(request)).dump();
    } catch (const std::exception& e) {
        // An exception must not leave the child by unwinding into the parent's loop, so it travels
        // back as an ordinary result.
        text = ToJson(Failed(std::string("the play cannot start: ") + e.what())).dump();
    }
    WriteAll(fd, text);
    ::close(fd);
    // No exit handlers: they belong to the parent, whose copies the child shares.
    ::_exit(0);
}

// The parent's record of one live child: `fd` is the read end, `index` the slot in the results,
// and `received` the text so far.
struct Running {
    pid_t pid;
    int fd;
    std::size_t index;
    std::string received;
};

} // namespace

std::vector<TrialResult> PlayInProcesses(const std::vector<TrialRequest>& requests, int jobs,
                                         const std::function<void(std::size_t)>& progress) {
    // Full size from the start, because plays finish in any order and each writes to the slot of
    // its request.
    std::vector<TrialResult> results(requests.size());
    std::vector<Running> running;
    std::size_t next = 0;
    std::size_t done = 0;
    while (done < requests.size()) {
        // Tops up to the limit before waiting. A `jobs` of 0 or less means one at a time here.
        while (next < requests.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
            int fds[2];
            if (::pipe(fds) != 0) {
                results[next++] = Failed(fmt::format("no pipe for the play: {}", std::strerror(errno)));
                progress(++done);
                continue;
            }
            // The parent closes its write end straight after the fork. While any process held a
            // copy, the read end would not report end of file, and later children would inherit
            // it.
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // The fork also copied the read ends of the other running plays, which belong to
                // the parent alone.
                for (const Running& other : running)
                    ::close(other.fd);
                PlayChild(requests[next], fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                results[next++] = Failed(fmt::format("no process for the play: {}", std::strerror(errno)));
                progress(++done);
                continue;
            }
            running.push_back({pid, fds[0], next++, {}});
        }
        // Happens when the last requests all failed to start. Polling no descriptors without a
        // timeout would wait for ever.
        if (running.empty())
            continue;
        // Rebuilt each round so that watched[i] and running[i] describe the same child.
        std::vector<pollfd> watched;
        for (const Running& r : running)
            watched.push_back({r.fd, POLLIN, 0});
        // An interrupted poll leaves `revents` at 0, so the loop below skips every entry and the
        // next round polls again.
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            throw std::runtime_error(fmt::format("waiting for the plays failed: {}", std::strerror(errno)));
        // Goes backwards because finished entries are erased: with three running, erasing 1 moves
        // 2 into its place, already handled, while 0 still matches its entry.
        for (std::size_t i = watched.size(); i-- > 0;) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Running& r = running[i];
            char buffer[4096];
            // One read per round is enough, since poll returns at once while data is left. A
            // result of 0 means that the write end is closed and the text complete.
            const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            ::close(r.fd);
            int status = 0;
            // Reaps the child, so that it does not stay as a zombie, and fetches the status for
            // the message below.
            while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // The text decides first: a complete result counts however the child ended, and the
            // status only explains one that does not parse.
            try {
                results[r.index] = FromJson(json::parse(r.received));
            } catch (const std::exception&) {
                results[r.index] =
                    Failed(WIFSIGNALED(status) ? fmt::format("the play died of signal {}", WTERMSIG(status))
                                               : std::string("the play ended without a result"));
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            progress(++done);
        }
    }
    return results;
}

} // namespace Balance
