#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace TestSupport {

/// The user a subject of `RunUnprivileged` runs as: "nobody" (65534) when the tests run as root, else the
/// tests' own user, who is unprivileged already.
uid_t UnprivilegedUser();

/// Gives `path` to that user (nothing to do when the tests do not run as root).
void GiveToUnprivilegedUser(const std::filesystem::path& path);

/// Runs `subject` in a forked child as `UnprivilegedUser`, so that file permissions bind it as they bind a
/// player (root would read any file). Returns what the subject returned (by convention the empty text when
/// all its checks held, else what failed), or a text saying how the child died.
std::string RunUnprivileged(const std::function<std::string()>& subject);

} // namespace TestSupport
