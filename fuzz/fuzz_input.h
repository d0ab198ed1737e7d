#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace tsl {

// A broken promise is a finding: the fuzzer stops and keeps the input.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

// The input as a file in memory, which the readers open by name like any other.
class MemoryFile {
  public:
    MemoryFile(const std::uint8_t* data, std::size_t size)
        : fd_(::memfd_create("tessaline-fuzz", 0)) {
        require(fd_ >= 0);
        require(size == 0 || ::write(fd_, data, size) == static_cast<ssize_t>(size));
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  private:
    int fd_;
};

}  // namespace tsl
