#include "fontfile/model_file.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    model(1, "60,&H3C,empty,,x,&HFF\r\n7\r\n\r\n 8 ,empty\r\n9");
    load(1);
    EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.begin() + 7),
              (std::vector<int>{60, 60, 255, 7, 8, 9, 0}));
    EXPECT_FALSE(platform.files().isOpen(1));
}

TEST_F(ModelFiles, OneNumberALineLoadsLikeCommas) {
    model(0, "1\r\n2\r\n3\r\n");
    model(1, "1,2,3");
    load(0);
    const ModelBuffer lines = buffer;
    load(1);
    EXPECT_EQ(lines, buffer);
}

TEST_F(ModelFiles, EachLoadStartsFromAClearBuffer) {
    std::string full;
    for (int i = 0; i < 4681; ++i) full += "255,";
    model(4, full);
    std::string short3000;
    for (int i = 0; i < 3000; ++i) short3000 += "1\r\n";
    model(5, short3000);
    load(4);
    EXPECT_EQ(buffer[4680], 255);
    load(5);
    EXPECT_EQ(buffer[2999], 1);
    EXPECT_EQ(buffer[3000], 0);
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
