#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace tsl {

// Ends the test's process when a call that must return at once blocks instead,
// so that such a fault fails the test rather than hanging it.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// Runs `body` in a child process, for what a test must not do to itself (drop
// its rights, mount a file system of its own), and returns what the body
// returned; nothing when the child did not end normally within `seconds`.
inline std::optional<std::string> inChild(const std::function<std::string()>& body,
                                          unsigned seconds = 20) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(out[0]);
        ::alarm(seconds);
        const std::string said = body();
        std::size_t written = 0;
        while (written < said.size()) {
            const ssize_t n = ::write(out[1], said.data() + written, said.size() - written);
            if (n <= 0) ::_exit(2);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char chunk[4096];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) said.append(chunk, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return said;
}

}  // namespace tsl
