#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace TestSupport {

/// What a finished program left behind.
struct ProgramOutput {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Extra environment variables for a program: name and value, replacing inherited ones of the same name.
using Environment = std::vector<std::pair<std::string, std::string>>;

/// This process's environment as "NAME=value" texts, with `extra` replacing inherited variables of the same
/// names.
std::vector<std::string> MergedEnvironment(const Environment& extra);
/// The texts' C strings followed by a null, as spawn and exec take them; valid while `texts` is unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts);

/// A program started with arguments (searched on PATH, no shell) and collecting its standard output and
/// error. Throws std::runtime_error when it cannot be started. A program not finished when this goes is
/// killed and reaped, so a failing test leaves nothing behind.
class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& argv, const Environment& environment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Reads the output to its end and waits for the exit; throws std::runtime_error when a signal ended it.
    ProgramOutput Finish();

private:
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

/// Starts the program and finishes it.
ProgramOutput RunProgram(const std::vector<std::string>& argv, const Environment& environment = {});

} // namespace TestSupport
