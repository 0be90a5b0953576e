#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

/// Every problem found in the content under `root`, one line each naming the file and the place in it.
std::vector<std::string> CheckContent(const std::filesystem::path& root);

/// `elements content check`: prints the problems; exit code 0 when there are none, else 1.
int ContentCheck(const std::filesystem::path& root, std::ostream& out, std::ostream& err);

} // namespace App
