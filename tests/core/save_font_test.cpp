#include "fontfile/save_font.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "editor/cell_look.h"
#include "editor/main_window.h"
#include "fontfile/output_range.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

// The editor with a font of the given format and scan, as the create command
// leaves it, saving into a folder of its own.
struct SaveBench {
    TempFolder folder;
    ScriptedPlatform platform;
    EditorState editor;
    FontFileState files;

    explicit SaveBench(const char* format = "8 x 8", int scan = Vertical1) {
        buildMainWindow(editor);
        initMainWindow(editor, platform);
        const CellFormat cell = *cellFormatByText(format);
        editor.font.cellWidth = cell.width;
        editor.font.cellHeight = cell.height;
        editor.font.bytesPerChar = cell.bytesPerChar;
        editor.font.scanMode = scan;
        editor.font.positiveFont = true;
        platform.programDir = folder.path().string();
    }

    void range(const std::string& first, const std::string& last) {
        editor.form1.check2.checked = true;
        togglePartialRange(editor);
        editor.form1.text2.text = first;
        editor.form1.text3.text = last;
    }

    // Saves under `name` in the folder and returns what the file holds.
    std::string save(const std::string& name = "font.fnt") {
        platform.savePaths.push_back(folder.file(name));
        saveFont(editor, files, platform);
        return TempFolder::read(folder.file(name));
    }
};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}
int lineCount(const std::string& text) {
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

TEST(SaveFont, RefusesAnInvalidRangeBeforeTheDialog) {
    const std::pair<const char*, const char*> refused[] = {
        {"31", "100"},   {"100", "256"},
        {"40000", "50"}, {"word", "100"},
        {"100", "word"}, {"100", ""},
        {"65", "65"},    {"66", "65"},
        {"1e2", "200"},  {"99999999999999999999", "50"},
    };
    for (const auto& [first, last] : refused) {
        SCOPED_TRACE(std::string(first) + " .. " + last);
        SaveBench bench;
        bench.range(first, last);
        bench.editor.nosave = 1;
        saveFont(bench.editor, bench.files, bench.platform);
        ASSERT_EQ(bench.platform.asked.size(), 1u);
        EXPECT_EQ(bench.platform.asked[0].text, "Некорректно задана область вывода!");
        EXPECT_EQ(bench.platform.asked[0].title, "Ошибка!");
        EXPECT_EQ(bench.platform.asked[0].icon, Icon::Exclamation);
        EXPECT_EQ(bench.platform.asked[0].buttons, Buttons::Ok);
        EXPECT_TRUE(bench.platform.saveRequests.empty());
        EXPECT_TRUE(bench.editor.form1.check2.checked);
        EXPECT_EQ(bench.editor.form1.text2.text, first);
        EXPECT_EQ(bench.editor.form1.text3.text, last);
        EXPECT_EQ(bench.editor.nosave, 1);
        EXPECT_EQ(bench.files.rangeLast, 0);
    }
}

TEST(SaveFont, AcceptedRangesWriteTheirCharacters) {
    struct Case {
        const char* first;
        const char* last;
        int characters;
    };
    const Case accepted[] = {
        {"65", "66", 2},
        {" 40 ", "50", 11},
        {"32.5", "33.5", 3},
        {"+32", "255.4", 224},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.first);
        SaveBench bench;
        bench.range(c.first, c.last);
        EXPECT_EQ(lineCount(bench.save()), c.characters);
        EXPECT_TRUE(bench.platform.asked.empty());
    }
}

TEST(SaveFont, ARangeStartsAtItsFirstCharacter) {
    SaveBench bench;
    bench.editor.fontImage[('A' - 32) * 8] = 0x9A;
    bench.editor.fontImage[('B' - 32) * 8 + 7] = 0x05;
    bench.range("65", "66");
    EXPECT_EQ(bench.save(),
              "Data &h9A,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n"
              "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h05\r\n");
    EXPECT_EQ(bench.files.rangeFirst, 33);
    EXPECT_EQ(bench.files.rangeLast, 34);
}

TEST(SaveFont, DefaultNamesRecordTheFontAndItsRange) {
    struct Case {
        const char* format;
        int scan;
        bool negative;
        const char* first;  // nullptr: the whole font
        const char* last;
        const char* name;
    };
    const Case cases[] = {
        {"8 x 8", Vertical1, false, nullptr, nullptr, "Font08x08v1p"},
        {"6 x 8", Vertical2, true, nullptr, nullptr, "Font06x08v2n"},
        {"24 x 24", Horizontal2, false, nullptr, nullptr, "Font24x24h2p"},
        {"16 x 24", Horizontal1, false, "32", "127", "Font16x24h1pLAT"},
        {"12 x 16", Vertical1, false, "32", "191", "Font12x16v1pLAT"},
        {"8 x 8", Vertical1, false, "192", "255", "Font08x08v1pRUS"},
        {"8 x 8", Vertical1, false, "191", "255", "Font08x08v1p"},
        {"16 x 16", Horizontal1, true, "32", "255", "Font16x16h1n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBench bench(c.format, c.scan);
        bench.editor.form1.check1.checked = c.negative;
        if (c.first != nullptr) bench.range(c.first, c.last);
        saveFont(bench.editor, bench.files, bench.platform);
        ASSERT_EQ(bench.platform.saveRequests.size(), 1u);
        const FileDialogRequest& request = bench.platform.saveRequests[0];
        EXPECT_EQ(request.fileName, c.name);
        EXPECT_EQ(request.title, "Сохранить знакогенератор как...");
        EXPECT_EQ(request.initialFolder, bench.folder.path().string());
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].description, "Знакогенератор ");
        EXPECT_EQ(request.filters[0].pattern, "*.fnt");
    }
}

TEST(SaveFont, CancelChangesNothing) {
    SaveBench bench;
    bench.range("40", "50");
    bench.editor.nosave = 1;
    setChangedMark(bench.editor, bench.editor.form1.text1[7]);
    saveFont(bench.editor, bench.files, bench.platform);
    EXPECT_EQ(bench.platform.saveRequests.size(), 1u);
    EXPECT_TRUE(bench.platform.asked.empty());
    EXPECT_EQ(bench.folder.entries(), 0);
    EXPECT_EQ(bench.editor.nosave, 1);
    EXPECT_TRUE(bench.editor.form1.check2.checked);
    EXPECT_TRUE(bench.editor.form1.text2.visible);
    EXPECT_EQ(bench.editor.form1.text2.text, "40");
    EXPECT_TRUE(bench.editor.form1.text1[7].bold);
    EXPECT_EQ(bench.files.tex3, "");
}

TEST(SaveFont, ASuccessfulSaveCountsTheFontAsSaved) {
    SaveBench bench;
    EditorState& e = bench.editor;
    e.simb = 33;
    e.nosave = 1;
    e.nosavesimb = 1;
    e.movie = 1;
    e.simb1 = 5;
    e.form1.text1[5].background = kBlue;
    e.form1.text1[33].background = kRed;
    setChangedMark(e, e.form1.text1[12]);
    setBulletMark(e, 100);
    bench.range("32", "255");
    bench.save();
    EXPECT_EQ(e.nosave, 0);
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        EXPECT_FALSE(e.form1.text1[cell].bold) << cell;
        EXPECT_EQ(e.form1.text1[cell].fontSize, 10) << cell;
        EXPECT_EQ(e.form1.text1[cell].background, cell == 33 ? kRed : kWhite) << cell;
    }
    EXPECT_EQ(e.form1.text1[100].text, kBulletMark);
    EXPECT_FALSE(e.form1.check2.checked);
    for (const Control* c :
         {&e.form1.label1, &e.form1.label20, &e.form1.label21, &e.form1.text2, &e.form1.text3}) {
        EXPECT_FALSE(c->visible);
    }
    EXPECT_EQ(e.form1.text2.text, "32");
    EXPECT_EQ(e.form1.text3.text, "255");
    // A pending copy stays pending, and the selected character can still be rolled back.
    EXPECT_EQ(e.movie, 1);
    EXPECT_EQ(e.simb1, 5);
    EXPECT_EQ(e.nosavesimb, 1);
}

TEST(SaveFont, WholeFontAndFullRangeWriteTheSameFile) {
    SaveBench bench("6 x 8");
    for (int i = 0; i < 224 * 6; ++i) bench.editor.fontImage[i] = static_cast<std::uint8_t>(i * 7);
    const std::string whole = bench.save("whole.fnt");
    bench.range("32", "255");
    EXPECT_EQ(bench.save("range.fnt"), whole);
    EXPECT_EQ(lineCount(whole), 224);
    EXPECT_EQ(whole.substr(whole.size() - 2), "\r\n");
}

TEST(SaveFont, LineFormatIsComparedWithoutCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"Data code", "Data &h00"}, {"DATA code", "Data &h00"}, {"DATA CODE", "Data &h00"},
        {".Db code", ".db &h00"},   {".DB CODE", ".db &h00"},   {"Code", "&h00"},
        {"whatever", "&h00"},
    };
    for (const auto& [format, start] : cases) {
        SCOPED_TRACE(format);
        SaveBench bench;
        bench.editor.form1.combo1.text = format;
        EXPECT_EQ(bench.save().substr(0, std::string(start).size() + 1), std::string(start) + ",");
    }
}

TEST(SaveFont, NegativeFontIsWrittenComplemented) {
    SaveBench bench;
    bench.editor.form1.check1.checked = true;
    bench.editor.form1.combo2.text = "0xNN";
    EXPECT_EQ(firstLine(bench.save()), "Data 0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF");
    EXPECT_EQ(bench.editor.fontImage[0], 0x00);
}

TEST(SaveFont, NumberPrefixCarriesOverToTypedNotations) {
    SaveBench bench;
    bench.editor.form1.combo1.text = "Code";
    bench.editor.form1.combo2.text = "0XNN";
    EXPECT_EQ(firstLine(bench.save("a.fnt")), "00,00,00,00,00,00,00,00");
    bench.editor.form1.combo2.text = "$NN";
    EXPECT_EQ(firstLine(bench.save("b.fnt")), "$00,$00,$00,$00,$00,$00,$00,$00");
    bench.editor.form1.combo2.text = "NNh";
    bench.editor.fontImage[0] = 0x9A;
    EXPECT_EQ(firstLine(bench.save("c.fnt")), "09Ah,00h,00h,00h,00h,00h,00h,00h");
    EXPECT_EQ(bench.files.tex3, "$");
    bench.editor.form1.combo2.text = "0XNN";
    EXPECT_EQ(firstLine(bench.save("d.fnt")), "$9A,$00,$00,$00,$00,$00,$00,$00");
}

TEST(SaveFont, KeepsTheNameAsGivenWithoutExtension) {
    SaveBench bench;
    bench.save("plain");
    EXPECT_TRUE(std::filesystem::exists(bench.folder.file("plain")));
    EXPECT_EQ(bench.folder.entries(), 1);
}

TEST(SaveFont, OverwritingKeepsThePermissions) {
    SaveBench bench;
    const std::string path = bench.folder.write("font.fnt", "earlier");
    ::chmod(path.c_str(), 0640);
    const std::string text = bench.save();
    EXPECT_EQ(firstLine(text), "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00");
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(bench.folder.entries(), 1);
}

TEST(SaveFont, ALinkIsFollowedToTheFileItNames) {
    SaveBench bench;
    TempFolder elsewhere;
    const std::string real = elsewhere.write("real.fnt", "earlier");
    std::filesystem::create_symlink(real, bench.folder.file("link.fnt"));
    bench.save("link.fnt");
    EXPECT_TRUE(std::filesystem::is_symlink(bench.folder.file("link.fnt")));
    EXPECT_EQ(lineCount(TempFolder::read(real)), 224);
    EXPECT_EQ(elsewhere.entries(), 1);
    EXPECT_EQ(bench.folder.entries(), 1);
}

// The disk layer, with the disk filling up at the given write.
class DiskFillsUp : public TextFiles {
  public:
    explicit DiskFillsUp(int failingWrite) : left_(failingWrite) {}

    int freeFile() override { return disk.freeFile(); }
    void openInput(int file, const std::string& path) override { disk.openInput(file, path); }
    void openOutput(int file, const std::string& path) override {
        path_ = path;
        disk.openOutput(file, path);
    }
    void openReplacement(int file, const std::string& path) override {
        path_ = path;
        disk.openReplacement(file, path);
    }
    bool atEnd(int file) override { return disk.atEnd(file); }
    BoundedLine readBoundedLine(int file, std::size_t keep) override {
        return disk.readBoundedLine(file, keep);
    }
    std::string readField(int file) override { return disk.readField(file); }
    void write(int file, const std::string& text, bool lineEnd) override {
        if (--left_ == 0) {
            disk.write(file, text.substr(0, text.size() / 2), false);
            throw FileFailure("Ошибка записи в файл «" + path_ + "»: на диске нет места.");
        }
        disk.write(file, text, lineEnd);
    }
    void close(int file) override { disk.close(file); }
    void closeAll() override { disk.closeAll(); }
    bool isOpen(int file) const override { return disk.isOpen(file); }

    DiskTextFiles disk;

  private:
    int left_;
    std::string path_;
};

TEST(SaveFont, AWriteFailingMidwayLeavesTheEarlierFileAsItWas) {
    SaveBench bench;
    DiskFillsUp files(100);
    bench.platform.textFiles = &files;
    const std::string earlier = "Data &h01\r\nthe user's earlier file\r\n";
    const std::string path = bench.folder.write("font.fnt", earlier);
    bench.editor.nosave = 1;
    bench.range("32", "255");
    EXPECT_EQ(bench.save(), earlier);
    EXPECT_EQ(bench.folder.entries(), 1);
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text,
              "Ошибка записи в файл «" + path + "»: на диске нет места.");
    EXPECT_EQ(bench.platform.asked[0].buttons, Buttons::Ok);
    EXPECT_EQ(bench.platform.asked[0].icon, Icon::None);
    EXPECT_EQ(bench.platform.asked[0].title, "");
    EXPECT_EQ(bench.editor.nosave, 1);
    EXPECT_TRUE(bench.editor.form1.check2.checked);
    EXPECT_EQ(files.freeFile(), 1);
}

TEST(SaveFont, FailuresNameTheFileInRussian) {
    SaveBench bench;
    bench.platform.savePaths.push_back(bench.folder.file("missing/font.fnt"));
    saveFont(bench.editor, bench.files, bench.platform);
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text, "Не удалось создать файл «" +
                                                bench.folder.file("missing/font.fnt") +
                                                "»: файл или папка не найдены.");
}

TEST(SaveFont, AFullDeviceIsReportedAsSuch) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    SaveBench bench;
    bench.platform.savePaths.push_back("/dev/full");
    saveFont(bench.editor, bench.files, bench.platform);
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text,
              "Ошибка записи в файл «/dev/full»: на диске нет места.");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// The disk where no file can be made beside the target.
class NoRoomBeside : public DiskTextFiles {
  protected:
    int createTemporaryBeside(const std::string&, std::string&) override { return -1; }
};

TEST(SaveFont, WithoutATemporaryFileTheTargetIsWrittenDirectly) {
    SaveBench bench;
    NoRoomBeside files;
    bench.platform.textFiles = &files;
    bench.folder.write("font.fnt", "earlier");
    EXPECT_EQ(lineCount(bench.save()), 224);
    EXPECT_TRUE(bench.platform.asked.empty());
}

TEST(RangeFields, DoubleClicksTakeTheSelectedCode) {
    EditorState editor;
    editor.simb = 'A' - 32;
    fillRangeFirst(editor);
    EXPECT_EQ(editor.form1.text2.text, "65");
    editor.simb = 223;
    fillRangeLast(editor);
    EXPECT_EQ(editor.form1.text3.text, "255");
}

TEST(RangeFields, NumbersRoundHalfToEven) {
    EXPECT_EQ(rangeNumber("32.5"), 32.0);
    EXPECT_EQ(rangeNumber("33.5"), 34.0);
    EXPECT_EQ(rangeNumber(" -7 "), -7.0);
    EXPECT_EQ(rangeNumber(".5"), 0.0);
    EXPECT_EQ(rangeNumber("5."), 5.0);
    for (const char* text : {"", " ", ".", "+", "1 2", "0x20", "\t32", "32,5", "1e3"}) {
        EXPECT_EQ(rangeNumber(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace tsl
