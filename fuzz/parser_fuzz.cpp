// libFuzzer target: any file content through the line reader and the parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fontfile/source_parser.h"
#include "fuzz/fuzz_input.h"
#include "support/silent_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    const MemoryFile input(data, size);
    const std::string path = input.path();

    static FontImage importBytes;
    static FontImage fontImage;
    SilentPlatform platform;
    const bool positive = size % 2 == 0;
    int lastDataIndex = -2;
    std::uint8_t abortFlag = 0;
    int count = -1;
    bool failed = false;
    const int file = platform.disk.freeFile();
    platform.disk.openInput(file, path);
    try {
        parseDataLines(abortFlag, path, count, file, positive, kAutoMode,
                       {importBytes, fontImage, lastDataIndex}, platform);
    } catch (const FileFailure&) {
        failed = true;
    }
    require(count >= 0 && count <= kParseLimit);
    if (failed) {
        require(abortFlag == 0 && lastDataIndex == -2 && platform.messages == 0);
        require(platform.disk.isOpen(file));
    } else if (abortFlag == 1) {
        require(lastDataIndex == -2 && platform.messages == 1 && !platform.disk.isOpen(file));
    } else {
        require(lastDataIndex == count - 1 && platform.messages == 0);
        require(!platform.disk.isOpen(file));
    }
    platform.disk.closeAll();
    return 0;
}
