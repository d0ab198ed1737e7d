// The whole recognition of a full 24 x 24 file: the parse, the six model files
// read afresh and every hypothesis scored, as an import runs it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "commands/model_set.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_parser.h"
#include "fontfile/source_writer.h"
#include "platform/text_files.h"

namespace tsl {
namespace {

// A 24 x 24 font of 224 characters, each a frame with a diagonal, in
// Horizontal2, negative: the last hypothesis scored.
std::string fullFontFile() {
    std::vector<std::uint8_t> bytes(224 * 72);
    for (int s = 0; s < 224; ++s) {
        for (int row = 0; row < 24; ++row) {
            for (int column = 0; column < 24; ++column) {
                const bool ink =
                    row == 0 || row == 23 || column == 0 || column == (s % 24) || row == column;
                if (!ink) continue;
                const BitAddress a = bitOfPixel(Horizontal2, 24, row, column);
                bytes[s * 72 + a.byte] |= static_cast<std::uint8_t>(1 << a.bit);
            }
        }
    }
    const auto path = std::filesystem::temp_directory_path() / "tessaline_bench_24x24.txt";
    std::ofstream(path, std::ios::binary)
        << fontSourceText(bytes, {itemsPerLine(72), "Data ", {"&h", false}, true});
    return path.string();
}

// The build places Model/ beside its programs, this one included.
std::string programFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

void recognitionOfAFull24x24File(benchmark::State& state) {
    DiskTextFiles files;
    const std::string path = fullFontFile();
    const std::string folder = programFolder();
    for (auto _ : state) {
        const ParseResult parsed =
            parseFontSource(std::get<ReadPiece>(textOpener(files)(path)), path);
        const Outcome<ModelSet> models = loadProgramModels(folder, files);
        if (!std::holds_alternative<ParsedSource>(parsed) ||
            !std::holds_alternative<ModelSet>(models)) {
            state.SkipWithError("the file or a model file failed");
            break;
        }
        const Recognition recognition =
            recognizeFont(std::get<ParsedSource>(parsed), std::get<ModelSet>(models));
        benchmark::DoNotOptimize(recognition);
    }
    std::filesystem::remove(path);
}
BENCHMARK(recognitionOfAFull24x24File)->Unit(benchmark::kMillisecond);

// The parts of the whole: the six model files alone, and the scoring of the
// parsed file against the loaded models alone.
void modelFilesReadAndParsed(benchmark::State& state) {
    DiskTextFiles files;
    const std::string folder = programFolder();
    for (auto _ : state) {
        const Outcome<ModelSet> models = loadProgramModels(folder, files);
        if (!std::holds_alternative<ModelSet>(models)) {
            state.SkipWithError("a model file failed");
            break;
        }
        benchmark::DoNotOptimize(models);
    }
}
BENCHMARK(modelFilesReadAndParsed)->Unit(benchmark::kMillisecond);

void scoringOfAFull24x24File(benchmark::State& state) {
    DiskTextFiles files;
    const std::string path = fullFontFile();
    const ParseResult parsed = parseFontSource(std::get<ReadPiece>(textOpener(files)(path)), path);
    const Outcome<ModelSet> models = loadProgramModels(programFolder(), files);
    std::filesystem::remove(path);
    if (!std::holds_alternative<ParsedSource>(parsed) ||
        !std::holds_alternative<ModelSet>(models)) {
        state.SkipWithError("the file or a model file failed");
        return;
    }
    for (auto _ : state) {
        const Recognition recognition =
            recognizeFont(std::get<ParsedSource>(parsed), std::get<ModelSet>(models));
        benchmark::DoNotOptimize(recognition);
    }
}
BENCHMARK(scoringOfAFull24x24File)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsl
