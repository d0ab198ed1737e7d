// libFuzzer target: any content as each of the six model files.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fontfile/model_file.h"
#include "fuzz/fuzz_input.h"
#include "support/silent_platform.h"

namespace tsl {
namespace {

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// A program folder of its own whose six model files are links to one file in
// memory, rewritten for every input.
class ModelFolder : public SilentPlatform {
  public:
    ModelFolder() : memory_(::memfd_create("tessaline-fuzz", 0)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaline_fuzz_XXXXXX");
        if (memory_ < 0 || ::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "Model");
        for (int model = 0; model < kModelFormats; ++model) {
            std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(memory_),
                                            modelFilePath(*this, model));
        }
    }
    ~ModelFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string programFolder() override { return folder_.string(); }

    void holding(const std::uint8_t* data, std::size_t size) {
        require(::ftruncate(memory_, 0) == 0);
        require(size == 0 || ::pwrite(memory_, data, size, 0) == static_cast<ssize_t>(size));
    }

  private:
    int memory_;
    std::filesystem::path folder_;
};

}  // namespace
}  // namespace tsl

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    static ModelFolder platform;
    static ModelBuffer buffer;
    platform.holding(data, size);
    for (int model = 0; model < kModelFormats; ++model) {
        const std::string path = modelFilePath(platform, model);
        try {
            loadModelFile(model, 1, buffer, platform);
            require(!platform.disk.isOpen(1));
        } catch (const FileFailure& failure) {
            const std::string message = failure.what();
            // Whatever the file holds, the message names it and stays short.
            require(message.rfind("Файл модели «" + path + "»", 0) == 0);
            require(message.size() < path.size() + 160);
            require(validUtf8(message));
            require(platform.disk.isOpen(1));
            platform.disk.closeAll();
        }
    }
    require(platform.messages == 0);
    return 0;
}
