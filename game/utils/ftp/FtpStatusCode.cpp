#include "game/utils/ftp/FtpStatusCode.hpp"

#include "game/utils/web/StatusNames.hpp"

#include <array>

namespace Tessivar::Utils {

namespace {

// Sorted by code, one name per code.
constexpr std::array<StatusName, 37> names = {{
    {0, "Undefined"},
    {110, "RestartMarker"},
    {120, "ServiceTemporarilyNotAvailable"},
    {125, "DataAlreadyOpen"},
    {150, "OpeningData"},
    {200, "CommandOK"},
    {202, "CommandExtraneous"},
    {212, "DirectoryStatus"},
    {213, "FileStatus"},
    {215, "SystemType"},
    {220, "SendUserCommand"},
    {221, "ClosingControl"},
    {226, "ClosingData"},
    {227, "EnteringPassive"},
    {230, "LoggedInProceed"},
    {234, "ServerWantsSecureSession"},
    {250, "FileActionOK"},
    {257, "PathnameCreated"},
    {331, "SendPasswordCommand"},
    {332, "NeedLoginAccount"},
    {350, "FileCommandPending"},
    {421, "ServiceNotAvailable"},
    {425, "CantOpenData"},
    {426, "ConnectionClosed"},
    {450, "ActionNotTakenFileUnavailableOrBusy"},
    {451, "ActionAbortedLocalProcessingError"},
    {452, "ActionNotTakenInsufficientSpace"},
    {500, "CommandSyntaxError"},
    {501, "ArgumentSyntaxError"},
    {502, "CommandNotImplemented"},
    {503, "BadCommandSequence"},
    {530, "NotLoggedIn"},
    {532, "AccountNeeded"},
    {550, "ActionNotTakenFileUnavailable"},
    {551, "ActionAbortedUnknownPageType"},
    {552, "FileActionAborted"},
    {553, "ActionNotTakenFilenameNotAllowed"},
}};

} // namespace

std::string FtpStatusName(int code) {
    return NameOfStatus(names, code);
}

} // namespace Tessivar::Utils
