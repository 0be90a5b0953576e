#pragma once

namespace Engine {

/// Renames `from` to `to` unless something is at `to` already (then fails with EEXIST); 0 or -1 with
/// errno, as rename(2). One step on Linux; in the browser, where no other process shares the files, a
/// look then a rename.
int RenameNoReplace(const char* from, const char* to);

} // namespace Engine
