/*
 * Measures writing a full font as source text and parsing it back, each with a prefix and a suffix
 * number notation. The parse benchmark gets its input from the same writer that the write
 * benchmark times, through a temporary file. Both report throughput in font bytes rather than
 * characters of text, so the notations compare on one scale.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "commands/model_set.h"
#include "fontfile/source_parser.h"
#include "fontfile/source_writer.h"
#include "platform/text_files.h"

namespace tsl {
namespace {

constexpr int kBytes = kCharacterCount * 72;  // a full 24 x 24 font

FontImage sampleFont() {
    FontImage image{};
    // The cast keeps the low eight bits, so the values wrap: i = 6 gives 233, i = 7 gives 270,
    // stored as 14. As 37 is odd, 256 successive bytes take every value once.
    for (int i = 0; i < kBytes; ++i) image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

std::string fullFontText(const ItemNotation& notation) {
    const FontImage image = sampleFont();
    return fontSourceText(std::span(image).first(kBytes),
                          {itemsPerLine(72), "Data ", notation, false});
}

void writeFullFont(benchmark::State& state, ItemNotation notation) {
    const FontImage image = sampleFont();
    for (auto _ : state) {
        std::string text = fontSourceText(std::span(image).first(kBytes),
                                          {itemsPerLine(72), "Data ", notation, false});
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK_CAPTURE(writeFullFont, prefix "&h", ItemNotation{"&h", false});
BENCHMARK_CAPTURE(writeFullFont, suffix "NNh", ItemNotation{"", true});

// From opening the file to the last byte stored, as the import parses.
void parseFullFont(benchmark::State& state, ItemNotation notation) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tessaline_bench_" + std::to_string(::getpid()) + ".fnt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loop opens it.
    std::ofstream(path, std::ios::binary) << fullFontText(notation);
    DiskTextFiles files;
    for (auto _ : state) {
        // Reopened in every pass, since a parse reads its way forward through the reader.
        const Outcome<ReadPiece> text = textOpener(files)(path.string());
        if (!std::holds_alternative<ReadPiece>(text)) state.SkipWithError("the file did not open");
        const ParseResult result = parseFontSource(std::get<ReadPiece>(text), path.string());
        const auto* source = std::get_if<ParsedSource>(&result);
        if (source == nullptr || source->count != kBytes) state.SkipWithError("the parse failed");
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK_CAPTURE(parseFullFont, prefix "&h", ItemNotation{"&h", false});
BENCHMARK_CAPTURE(parseFullFont, suffix "NNh", ItemNotation{"", true});

}  // namespace
}  // namespace tsl
