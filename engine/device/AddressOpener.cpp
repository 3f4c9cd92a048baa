/*
 * Turns a checked address into a running child process and keeps track of that child until it has
 * ended. OpenAddress first collects finished children, then checks the address, forks, and blocks
 * on a pipe until the child has either become the opener or reported why it could not. A child
 * that reports no error goes into one process-wide list of pids, which ReapOpeners thins out
 * later. That list has no lock, so callers on several threads must take turns.
 */
#include "engine/device/AddressOpener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DeviceSettings.h"

namespace engine::device {
namespace {

std::vector<pid_t>& Running() {
    static std::vector<pid_t> running;
    return running;
}

// The characters of a URL (RFC 3986) less the ones a shell script downstream could still
// trip over ($ ' ( ) ;); anything else must come percent-encoded.
bool IsPlainUrlCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    // strchr also matches the zero that ends its string, so without the second test a zero byte
    // inside the address would pass.
    return std::strchr("-._~:/?#[]@!&*+,=%", c) != nullptr && c != '\0';
}

// For the log: the address as text that cannot break the line.
std::string Printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200))
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    if (url.size() > 200) out += "...";
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

Result<void> CheckAddress(std::string_view url) {
    if (url.empty()) return Error{"the address is empty"};
    const size_t longest = DeviceSettings::MaxAddressLength();
    if (url.size() > longest) {
        return Error{fmt::format("the address is longer than {} characters", longest)};
    }
    // The opener would read it as one of its own options.
    if (url.front() == '-') return Error{"the address starts with \"-\""};
    for (size_t i = 0; i < url.size(); ++i) {
        if (!IsPlainUrlCharacter(static_cast<unsigned char>(url[i]))) {
            return Error{
                fmt::format("character {} of the address is not allowed in an address", i + 1)};
        }
    }
    size_t colon = url.find(':');
    // Refusing a colon at position 0 also guarantees that scheme[0] exists below.
    if (colon == std::string_view::npos || colon == 0) return Error{"the address has no scheme"};
    std::string scheme = Lower(url.substr(0, colon));
    bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                      std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                          return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                      });
    const auto& allowed = DeviceSettings::AllowedSchemes();
    bool listed = std::any_of(allowed.begin(), allowed.end(), [&scheme](const std::string& entry) {
        return Lower(entry) == scheme;
    });
    // Both tests must hold: an override entry such as "my_app" would be listed, yet is still
    // refused for its underscore.
    if (!wellFormed || !listed) {
        return Error{fmt::format("the scheme \"{}\" is not one of the allowed schemes", scheme)};
    }
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/') {
            return Error{"a web address needs //host after its scheme"};
        }
    } else if (rest.empty()) {
        return Error{"nothing follows the scheme"};
    }
    return {};
}

void ReapOpeners(bool wait) {
    auto& running = Running();
    std::erase_if(running, [wait](pid_t pid) {
        int status = 0;
        pid_t done;
        do {
            done = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // Zero comes back only under WNOHANG, for a child still running, which stays listed.
        return done != 0;  // finished, or not ours to wait for any more
    });
}

bool OpenAddress(std::string_view url) {
    ReapOpeners(false);
    Result<void> check = CheckAddress(url);
    if (!check) {
        LogError(fmt::format("OpenAddress refused \"{}\": {}", Printable(url), check.error()));
        return false;
    }
    const std::string opener = DeviceSettings::Opener();
    if (opener.empty()) {
        LogError("OpenAddress: no opener program is set");
        return false;
    }
    // Built before the fork: the child only calls exec.
    std::string address(url);
    // The array points into opener and address, so both must outlive the exec; execvp needs the
    // closing null to find the end.
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), address.data(), nullptr};

    // The child reports a failed exec through this pipe; a successful one closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        LogError(fmt::format("OpenAddress: {}", std::strerror(errno)));
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        LogError(fmt::format("OpenAddress: cannot start \"{}\": {}", opener, std::strerror(errno)));
        return false;
    }
    if (pid == 0) {
        close(report[0]);
        // The opener gets the standard streams, not the game's files, sockets and devices.
        const unsigned keep = static_cast<unsigned>(report[1]);
        // With the pipe at 7 this closes 3 to 6 and then 8 upwards; at 3 the first range would be
        // empty and is skipped. The pipe itself stays open to carry an exec error.
        if (keep > 3) close_range(3, keep - 1, 0);
        close_range(std::max(3u, keep + 1), ~0u, 0);
        execvp(argv[0], argv.data());
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        // _exit skips the exit handlers and buffered output that the child copied from the game,
        // which exit would run a second time.
        _exit(127);
    }
    // While the parent held its own write end, the read below would get no end of file after a
    // successful exec and would block.
    close(report[1]);
    int childError = 0;
    ssize_t got;
    do {
        got = read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A whole int means exec failed; end of file gives 0 and means it succeeded. The failed child
    // is already exiting, so it is collected here and not listed.
    if (got == static_cast<ssize_t>(sizeof childError)) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        LogError(
            fmt::format("OpenAddress: cannot start \"{}\": {}", opener, std::strerror(childError)));
        return false;
    }
    Running().push_back(pid);
    Log(fmt::format("OpenAddress: {}", address));
    return true;
}

}  // namespace engine::device
