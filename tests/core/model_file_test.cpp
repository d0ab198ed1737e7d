/*
 * Checks how model files become glyph numbers, using real files in a temporary folder. A path goes
 * through the opener, which gives text or a FormatFailure, then through parseModelFile, which
 * gives a ModelBuffer or a FormatFailure; the fixture chains the two steps and turns a failure
 * into its description. A file must hold at least 64 glyphs' worth of numbers for its format and
 * may hold more, up to the buffer's size. Further tests cover loadModelSet, which reads the whole
 * set of formats, and modelFieldNumber, which reads a single field.
 */
#include "fontfile/model_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>
#include <variant>

#include "commands/model_set.h"
#include "platform/text_files.h"
#include "support/child_process.h"
#include "support/recognition_support.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

// Model files under a program folder of their own, read as the import reads them.
struct ModelFiles : ::testing::Test {
    DiskTextFiles disk;
    // Holds the last file that parsed; a failed read leaves the earlier contents in place.
    ModelBuffer buffer{};
    // Members are initialised in the order they are declared, so temp has to come before folder,
    // and folder before programDir.
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    // Used for reading only, while model() writes under folder. A test can therefore point the
    // reader elsewhere without moving the files.
    std::string programDir = folder.string();

    void model(int number, const std::string& text) {
        writeFile(modelFileUnder(folder.string(), number), text);
    }
    // The text followed by zeros up to the numbers the format's 64 glyphs need.
    void complete(int number, const std::string& text, int numbersInText) {
        std::string full = text;
        // numbersInText must be the count the parser will find, not the count of fields: skipped
        // fields do not count. Each zero brings its own line break in front, so the text need not
        // end with one.
        for (int i = numbersInText; i < neededNumbers(number); ++i) full += "\r\n0";
        model(number, full);
    }
    static int neededNumbers(int number) { return 64 * cellFormatByNumber(number)->bytesPerChar; }
    OpenText opener() { return textOpener(disk); }
    std::array<std::string, kModelFormats> paths() const {
        std::array<std::string, kModelFormats> all;
        for (int n = 0; n < kModelFormats; ++n) all[n] = modelFileUnder(programDir, n);
        return all;
    }
    // The file read and parsed into `buffer`; the failure's description, if any.
    std::string failureOf(int number) {
        // The path is also handed to the parser, which puts it into its messages.
        const std::string path = modelFileUnder(programDir, number);
        Outcome<ReadPiece> text = opener()(path);
        if (const auto* failure = std::get_if<FormatFailure>(&text)) return failure->description;
        const Outcome<ModelBuffer> parsed = parseModelFile(std::get<ReadPiece>(text), number, path);
        if (const auto* failure = std::get_if<FormatFailure>(&parsed)) return failure->description;
        buffer = std::get<ModelBuffer>(parsed);
        // An empty description means success, and only then has the buffer been replaced.
        return {};
    }
    void load(int number) { EXPECT_EQ(failureOf(number), ""); }
};

TEST_F(ModelFiles, NumbersInBothFormsAndSkippedFields) {
    // Six numbers count here: 60, &H3C (60), &HFF (255), 7, 8 and 9. The words, the empty fields
    // and the empty line are passed over, and blanks around the 8 are ignored. The seventh entry
    // checked below is the first zero of the padding.
    complete(1, "60,&H3C,empty,,x,&HFF\r\n7\r\n\r\n 8 ,empty\r\n9", 6);
    load(1);
    EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.begin() + 7),
              (std::vector<int>{60, 60, 255, 7, 8, 9, 0}));
}

TEST_F(ModelFiles, OneNumberALineLoadsLikeCommas) {
    std::string lines;
    std::string commas;
    // Format 0 needs 384 numbers, 64 glyphs of 6 bytes. The line break after the last one adds no
    // number.
    for (int i = 0; i < 384; ++i) {
        lines += std::to_string(i % 256) + "\r\n";
        commas += (i == 0 ? "" : ",") + std::to_string(i % 256);
    }
    model(0, lines);
    load(0);
    // A copy, because the next load overwrites the buffer.
    const ModelBuffer fromLines = buffer;
    model(0, commas);
    load(0);
    EXPECT_EQ(fromLines, buffer);
    EXPECT_EQ(buffer[383], 383 % 256);
}

TEST_F(ModelFiles, EachLoadStartsFromAClearBuffer) {
    std::string full;
    // Fills the buffer to its last entry, more than the later file will write, so leftovers would
    // show up as 255.
    for (int i = 0; i < kModelBufferSize; ++i) full += "255,";
    model(4, full);
    std::string exact;
    for (int i = 0; i < 4608; ++i) exact += "1\r\n";
    model(5, exact);
    load(4);
    EXPECT_EQ(buffer[4680], 255);
    load(5);
    EXPECT_EQ(buffer[4607], 1);
    // The second file ends at entry 4607. The fixture replaces the buffer as a whole, so the zeros
    // after that come from parseModelFile itself.
    EXPECT_EQ(buffer[4608], 0);
    EXPECT_EQ(buffer[4680], 0);
}

TEST_F(ModelFiles, FailuresNameTheFile) {
    // Four numbers are also far too few for the format, yet the message is about 256: a number out
    // of range is reported ahead of a short count.
    model(2, "1,2,256,3");
    const std::string failure = failureOf(2);
    EXPECT_NE(failure.find("t2.mod"), std::string::npos);
    EXPECT_NE(failure.find("256"), std::string::npos);

    model(3, "5,-1");
    EXPECT_NE(failureOf(3).find("-1"), std::string::npos);

    std::string tooMany;
    // One number more than the 4681 the message names; the comma at the end adds none.
    for (int i = 0; i < 4682; ++i) tooMany += "7,";
    model(3, tooMany);
    EXPECT_NE(failureOf(3).find("4681"), std::string::npos);

    EXPECT_NE(failureOf(0).find("Model/t0.mod"), std::string::npos);  // no file
    programDir = (folder / "nowhere").string();
    EXPECT_NE(failureOf(1).find("nowhere"), std::string::npos);  // no folder
}

// A model file that cannot be what we shipped is refused, naming it, in a
// message short enough to read whatever the file holds.
TEST_F(ModelFiles, DamagedFilesAreRefused) {
    auto numbers = [](int count) {
        std::string text;
        // Values stay in 0 to 199, so none is out of range, with eight to a line. 300 numbers end
        // in a comma and 512 in a line break.
        for (int i = 0; i < count; ++i)
            text += std::to_string(i % 200) + (i % 8 == 7 ? "\r\n" : ",");
        return text;
    };
    const std::string complete = numbers(512);  // 8 x 8
    std::string utf16;
    // Each character is followed by a zero byte, as in little-endian UTF-16, so no field reads as
    // a number.
    for (char c : complete) utf16 += std::string{c, '\0'};
    std::string random(4096, '\0');
    // The fixed seed gives the same bytes on each run.
    std::mt19937 bytes(3);
    for (char& c : random) c = static_cast<char>(bytes());
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        // When empty, only the start and the length of the message are checked, as for random
        // bytes, where the reason is left open.
        std::string why;  // after the file's name
    };
    const std::string path = modelFileUnder(folder.string(), 1);
    auto text = [](std::string content) {
        // The lambda keeps its own copy of the content, since it runs after text() has returned.
        return [content](const std::string& p) { writeFile(p, content); };
    };
    // The counts follow from the contents. Cut short: 300 numbers ending in a comma, then "12",
    // make 301. Unknown number: substr(2) drops the leading "0," and "1e2" is passed over, which
    // leaves 511. An overlong field is quoted by its first 16 characters, with control characters
    // shown as question marks.
    const Case cases[] = {
        {"empty", text(""), " повреждён: чисел в нём 0, а нужно 512."},
        {"cut short", text(numbers(300) + "12"), " повреждён: чисел в нём 301, а нужно 512."},
        {"a number the format does not know", text("1e2," + complete.substr(2)),
         " повреждён: чисел в нём 511, а нужно 512."},
        {"UTF-16", text(utf16), " повреждён: чисел в нём 0, а нужно 512."},
        {"a field of 1 MB", text("1," + std::string(1 << 20, '1') + "\r\n" + complete),
         " повреждён: поле «1111111111111111…» длиннее 16 знаков."},
        {"control characters quoted", text("1," + std::string(20, '\x01')),
         " повреждён: поле «????????????????…» длиннее 16 знаков."},
        {"random bytes", text(random), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path);
        const std::string failure = failureOf(1);
        // rfind with position 0 tests only whether the message starts with this text.
        EXPECT_EQ(failure.rfind("Файл модели «" + path + "»", 0), 0u) << failure;
        // size() counts bytes, and a Cyrillic letter takes two in UTF-8.
        EXPECT_LT(failure.size(), path.size() + 120) << failure;
        if (!c.why.empty()) {
            EXPECT_EQ(failure, "Файл модели «" + path + "»" + c.why);
        }
    }
}

// What is not a regular file, or cannot be read, fails like a missing file.
TEST_F(ModelFiles, OnlyARegularFileThatReadsIsLoaded) {
    const std::string path = modelFileUnder(folder.string(), 1);
    // Opening a pipe for reading normally waits until something opens it for writing, so a reader
    // that did not check the file type first could hang here.
    const Watchdog watchdog(5);
    // Creates the parent folder too. The remove below takes away only the last, empty folder, so
    // the pipe and the link still have a place to go.
    std::filesystem::create_directories(path);
    EXPECT_EQ(failureOf(1), "Не удалось открыть файл «" + path + "»: это папка.");
    std::filesystem::remove(path);
    ::mkfifo(path.c_str(), 0644);
    EXPECT_EQ(failureOf(1),
              "Не удалось открыть файл «" + path + "»: это канал, а не обычный файл.");
    std::filesystem::remove(path);
    // On Linux this counts as a regular file and opens, but reading from its start fails because
    // nothing is mapped at address zero. That reaches the read error rather than the file type
    // check.
    std::filesystem::create_symlink("/proc/self/mem", path);
    EXPECT_EQ(failureOf(1), "Ошибка чтения файла «" + path + "»: ошибка ввода-вывода.");
}

// The six files are read in order and the first that fails is the one told.
TEST_F(ModelFiles, TheSetStopsAtTheFirstFailure) {
    // Each file starts with its own number plus one, so the first entry shows whether a model
    // landed in the right place of the set.
    for (int n = 0; n < kModelFormats; ++n) complete(n, std::to_string(n + 1), 1);
    const Outcome<ModelSet> all = loadModelSet(paths(), opener());
    ASSERT_TRUE(std::holds_alternative<ModelSet>(all));
    for (int n = 0; n < kModelFormats; ++n) EXPECT_EQ(std::get<ModelSet>(all)[n][0], n + 1);

    model(2, "1,300");
    // Format 4 would fail as well, but the message must be about format 2, which comes before it.
    std::filesystem::remove(modelFileUnder(programDir, 4));
    const Outcome<ModelSet> broken = loadModelSet(paths(), opener());
    ASSERT_TRUE(std::holds_alternative<FormatFailure>(broken));
    EXPECT_EQ(
        std::get<FormatFailure>(broken).description,
        "Файл модели «" + modelFileUnder(programDir, 2) + "»: число 300 вне диапазона 0..255.");
}

TEST(ModelFieldNumbers, DecimalAndAmpersandHOnly) {
    EXPECT_EQ(modelFieldNumber("60"), 60);
    EXPECT_EQ(modelFieldNumber("&H3C"), 60);
    EXPECT_EQ(modelFieldNumber("&HFF"), 255);
    // The range is not checked here: -1 comes back as a number so that the parser can refuse it by
    // name instead of skipping it.
    EXPECT_EQ(modelFieldNumber("-1"), -1);
    // Too large for 64 bits, but it must still come back as a number above 255. No value would
    // mean a field to skip, and wrapping round could land in range.
    EXPECT_GT(*modelFieldNumber("99999999999999999999"), 255);
    // No value comes back unless the whole field is a number, so "3C" and "1.5" are not read as 3
    // and 1.
    for (const char* text : {"", "empty", "0x3C", "&H", "3C", "1.5", "- 1"}) {
        EXPECT_FALSE(modelFieldNumber(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace tsl
