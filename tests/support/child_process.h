#pragma once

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

// A child process running `body`, for what a test must not do to itself (drop
// its rights, mount a file system of its own, enter a PID namespace) or for
// what runs beside the test; the test collects what the body returned.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<std::string()>& body, unsigned seconds = 20) {
        if (::pipe(out_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) {
            ::close(out_[1]);
            return;
        }
        ::close(out_[0]);
        ::alarm(seconds);
        const std::string said = body();
        std::size_t written = 0;
        while (written < said.size()) {
            const ssize_t n = ::write(out_[1], said.data() + written, said.size() - written);
            if (n <= 0) ::_exit(2);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ~ChildProcess() { result(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // What the body returned, once the child has ended; nothing when it did not
    // end normally within its seconds.
    std::optional<std::string> result() {
        if (pid_ <= 0) return std::nullopt;
        std::string said;
        char chunk[4096];
        for (ssize_t n; (n = ::read(out_[0], chunk, sizeof chunk)) > 0;) said.append(chunk, n);
        ::close(out_[0]);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return said;
    }

  private:
    int out_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// Runs `body` in a child process and returns what it returned; nothing when the
// child did not end normally within `seconds`.
inline std::optional<std::string> inChild(const std::function<std::string()>& body,
                                          unsigned seconds = 20) {
    return ChildProcess(body, seconds).result();
}

}  // namespace tsl
