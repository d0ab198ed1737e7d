#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fontfile/source_parser.h"
#include "fontfile/source_writer.h"
#include "support/silent_platform.h"

namespace tsl {
namespace {

constexpr int kBytes = kCharacterCount * 72;  // a full 24 x 24 font

FontImage sampleFont() {
    FontImage image{};
    for (int i = 0; i < kBytes; ++i) image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

std::string fullFontText(const ItemNotation& notation) {
    return fontSourceText(sampleFont().data(), kBytes, itemsPerLine(72), "Data ", notation, false);
}

void writeFullFont(benchmark::State& state, ItemNotation notation) {
    const FontImage image = sampleFont();
    for (auto _ : state) {
        std::string text =
            fontSourceText(image.data(), kBytes, itemsPerLine(72), "Data ", notation, false);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK_CAPTURE(writeFullFont, prefix "&h", ItemNotation{"&h", false});
BENCHMARK_CAPTURE(writeFullFont, suffix "NNh", ItemNotation{"", true});

// From opening the file to the last byte stored, as the recogniser parses.
void parseFullFont(benchmark::State& state, ItemNotation notation) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tessaline_bench_" + std::to_string(::getpid()) + ".fnt");
    std::ofstream(path, std::ios::binary) << fullFontText(notation);
    SilentPlatform platform;
    FontImage importBytes{};
    FontImage fontImage{};
    int lastDataIndex = 0;
    for (auto _ : state) {
        const int file = platform.disk.freeFile();
        platform.disk.openInput(file, path.string());
        std::uint8_t abortFlag = 0;
        int count = 0;
        parseDataLines(abortFlag, path.string(), count, file, true, kAutoMode,
                       {importBytes, fontImage, lastDataIndex}, platform);
        if (count != kBytes) state.SkipWithError("the parse stopped early");
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK_CAPTURE(parseFullFont, prefix "&h", ItemNotation{"&h", false});
BENCHMARK_CAPTURE(parseFullFont, suffix "NNh", ItemNotation{"", true});

}  // namespace
}  // namespace tsl
