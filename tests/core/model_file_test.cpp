#include "fontfile/model_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>

#include "support/child_process.h"
#include "support/recognition_support.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

struct ModelFiles : ::testing::Test {
    ScriptedPlatform platform;
    ModelBuffer buffer{};
    TempFolder temp;
    std::filesystem::path folder = temp.path();

    void SetUp() override { platform.programDir = folder.string(); }
    void TearDown() override { platform.files().closeAll(); }

    void model(int number, const std::string& text) {
        writeFile(modelFileUnder(folder.string(), number), text);
    }
    // The text followed by zeros up to the numbers the format's 64 glyphs need.
    void complete(int number, const std::string& text, int numbersInText) {
        std::string full = text;
        for (int i = numbersInText; i < neededNumbers(number); ++i) full += "\r\n0";
        model(number, full);
    }
    static int neededNumbers(int number) { return 64 * cellFormatByNumber(number)->bytesPerChar; }
    void load(int number) { loadModelFile(number, 1, buffer, platform); }
    std::string failureOf(int number) {
        try {
            load(number);
        } catch (const FileFailure& failure) {
            return failure.what();
        }
        return {};
    }
};

TEST_F(ModelFiles, NumbersInBothFormsAndSkippedFields) {
    complete(1, "60,&H3C,empty,,x,&HFF\r\n7\r\n\r\n 8 ,empty\r\n9", 6);
    load(1);
    EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.begin() + 7),
              (std::vector<int>{60, 60, 255, 7, 8, 9, 0}));
    EXPECT_FALSE(platform.files().isOpen(1));
}

TEST_F(ModelFiles, OneNumberALineLoadsLikeCommas) {
    std::string lines;
    std::string commas;
    for (int i = 0; i < 384; ++i) {
        lines += std::to_string(i % 256) + "\r\n";
        commas += (i == 0 ? "" : ",") + std::to_string(i % 256);
    }
    model(0, lines);
    load(0);
    const ModelBuffer fromLines = buffer;
    model(0, commas);
    load(0);
    EXPECT_EQ(fromLines, buffer);
    EXPECT_EQ(buffer[383], 383 % 256);
}

TEST_F(ModelFiles, EachLoadStartsFromAClearBuffer) {
    std::string full;
    for (int i = 0; i < 4681; ++i) full += "255,";
    model(4, full);
    std::string exact;
    for (int i = 0; i < 4608; ++i) exact += "1\r\n";
    model(5, exact);
    load(4);
    EXPECT_EQ(buffer[4680], 255);
    load(5);
    EXPECT_EQ(buffer[4607], 1);
    EXPECT_EQ(buffer[4608], 0);
    EXPECT_EQ(buffer[4680], 0);
}

TEST_F(ModelFiles, FailuresNameTheFileAndKeepWhatWasStored) {
    model(2, "1,2,256,3");
    const std::string failure = failureOf(2);
    EXPECT_NE(failure.find("t2.mod"), std::string::npos);
    EXPECT_NE(failure.find("256"), std::string::npos);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_TRUE(platform.files().isOpen(1));  // the import's failure handling closes it
    platform.files().closeAll();

    model(3, "5,-1");
    EXPECT_NE(failureOf(3).find("-1"), std::string::npos);
    platform.files().closeAll();

    std::string tooMany;
    for (int i = 0; i < 4682; ++i) tooMany += "7,";
    model(3, tooMany);
    EXPECT_NE(failureOf(3).find("4681"), std::string::npos);
    EXPECT_EQ(buffer[4680], 7);
    platform.files().closeAll();

    EXPECT_NE(failureOf(0).find("Model/t0.mod"), std::string::npos);  // no file
    platform.programDir = (folder / "nowhere").string();
    EXPECT_NE(failureOf(1).find("nowhere"), std::string::npos);  // no folder
}

// A model file that cannot be what we shipped is refused, naming it, in a
// message short enough to read whatever the file holds.
TEST_F(ModelFiles, DamagedFilesAreRefused) {
    auto numbers = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::to_string(i % 200) + (i % 8 == 7 ? "\r\n" : ",");
        return text;
    };
    const std::string complete = numbers(512);  // 8 x 8
    std::string utf16;
    for (char c : complete) utf16 += std::string{c, '\0'};
    std::string random(4096, '\0');
    std::mt19937 bytes(3);
    for (char& c : random) c = static_cast<char>(bytes());
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string why;  // after the file's name
    };
    const std::string path = modelFileUnder(folder.string(), 1);
    auto text = [](std::string content) {
        return [content](const std::string& p) { writeFile(p, content); };
    };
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
        platform.files().closeAll();
        EXPECT_EQ(failure.rfind("Файл модели «" + path + "»", 0), 0u) << failure;
        EXPECT_LT(failure.size(), path.size() + 120) << failure;
        if (!c.why.empty()) {
            EXPECT_EQ(failure, "Файл модели «" + path + "»" + c.why);
        }
    }
}

// What is not a regular file, or cannot be read, fails like a missing file.
TEST_F(ModelFiles, OnlyARegularFileThatReadsIsLoaded) {
    const std::string path = modelFileUnder(folder.string(), 1);
    const Watchdog watchdog(5);
    std::filesystem::create_directories(path);
    EXPECT_EQ(failureOf(1), "Не удалось открыть файл «" + path + "»: это папка.");
    std::filesystem::remove(path);
    ::mkfifo(path.c_str(), 0644);
    EXPECT_EQ(failureOf(1),
              "Не удалось открыть файл «" + path + "»: это канал, а не обычный файл.");
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/proc/self/mem", path);
    EXPECT_EQ(failureOf(1), "Ошибка чтения файла «" + path + "»: ошибка ввода-вывода.");
}

TEST(ModelFieldNumbers, DecimalAndAmpersandHOnly) {
    EXPECT_EQ(modelFieldNumber("60"), 60);
    EXPECT_EQ(modelFieldNumber("&H3C"), 60);
    EXPECT_EQ(modelFieldNumber("&HFF"), 255);
    EXPECT_EQ(modelFieldNumber("-1"), -1);
    EXPECT_GT(*modelFieldNumber("99999999999999999999"), 255);
    for (const char* text : {"", "empty", "0x3C", "&H", "3C", "1.5", "- 1"}) {
        EXPECT_FALSE(modelFieldNumber(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace tsl
