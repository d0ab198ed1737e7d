// The whole recognition of a full 24 x 24 file: the parse, the six model files
// read afresh and every hypothesis scored, as an import runs it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "editor/editor_state.h"
#include "fontfile/fontfile_state.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_writer.h"
#include "platform/platform.h"

namespace tsl {
namespace {

// Only the files and the program folder are asked for during a recognition.
class BenchPlatform : public Platform {
  public:
    int messageBox(const MessageBoxRequest&) override { return AnswerOk; }
    std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogRequest&) override { return {}; }
    void showModal(ModalDialog&) override {}
    void setMainPointer(Pointer) override {}
    // The build places Model/ beside its programs, this one included.
    std::string programFolder() override {
        return std::filesystem::canonical("/proc/self/exe").parent_path().string();
    }
    std::string currentFolder() override { return "."; }
    std::optional<Picture> loadBitmap(const std::string&) override { return {}; }
    TextFiles& files() override { return files_; }

  private:
    DiskTextFiles files_;
};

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
        << fontSourceText(bytes.data(), static_cast<int>(bytes.size()), itemsPerLine(72), "Data ",
                          {"&h", false}, true);
    return path.string();
}

void recognitionOfAFull24x24File(benchmark::State& state) {
    BenchPlatform platform;
    EditorState editor;
    FontFileState files;
    files.importPathCopy = fullFontFile();
    for (auto _ : state) {
        recognizeFontParameters(editor, files, platform);
        benchmark::DoNotOptimize(files.scoreTable[kBestSlot][7][5]);
    }
    std::filesystem::remove(files.importPathCopy);
}
BENCHMARK(recognitionOfAFull24x24File)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsl
