/*
 * Drives the save command from the range fields and output settings down to the bytes on disk, and
 * checks what the user is told and what the editor still holds. Saves run through a SaveBench: a
 * test sets its editor, names a target, saves, then compares the file, the messages and the
 * presented window. Some failures come from disk subclasses that override single steps; others are
 * real, made with pipes, links, folder rights, small mounted disks and killed processes. The
 * prefix of written numbers lives in the bench's file state, so successive saves on one bench can
 * influence each other.
 */
#include "commands/save_font.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "commands/output_range.h"
#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/main_window_presenter.h"
#include "support/child_process.h"
#include "support/editor_fixture.h"
#include "support/open_descriptors.h"
#include "support/save_bench.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

// Gives the whole text when it holds no line end, since substr takes npos as "to the end".
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}
// Counts line ends, not lines: text after the last "\r\n" adds nothing, and an empty text gives 0.
// Stepping on by 2 passes the pair just found.
int lineCount(const std::string& text) {
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

// Codes run from 32 to 255 and the last must be above the first, so 31, 256, "65" to "65" and "66"
// to "65" are refused. "1e2" is refused because an exponent is not read as a number. What was
// typed stays in the fields, so the user can correct it.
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
        // Set by hand so that closeAsks below proves the refusal did not count as a save.
        bench.editor.unsavedChanges = true;
        saveFont(bench.editor, bench.files, bench.platform);
        ASSERT_EQ(bench.platform.asked.size(), 1u);
        EXPECT_EQ(bench.platform.asked[0].text, "Некорректно задана область вывода!");
        EXPECT_EQ(bench.platform.asked[0].title, "Ошибка!");
        EXPECT_EQ(bench.platform.asked[0].icon, Icon::Exclamation);
        EXPECT_EQ(bench.platform.asked[0].buttons, Buttons::Ok);
        // No request recorded means the range was judged before a file name was asked for.
        EXPECT_TRUE(bench.platform.saveRequests.empty());
        EXPECT_TRUE(presentMainWindow(bench.editor).partialRangeBox.checked);
        EXPECT_EQ(presentMainWindow(bench.editor).firstCodeField.text, first);
        EXPECT_EQ(presentMainWindow(bench.editor).lastCodeField.text, last);
        EXPECT_TRUE(closeAsks(bench.editor));
    }
}

TEST(SaveFont, AcceptedRangesWriteTheirCharacters) {
    struct Case {
        const char* first;
        const char* last;
        int characters;
    };
    // Both ends count, so 40 to 50 gives 11 characters. Fractions round half to even: 32.5 becomes
    // 32 and 33.5 becomes 34, giving 3 characters, while 255.4 becomes 255 and 32 to 255 gives
    // 224.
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
    // An 8 x 8 character takes 8 bytes and the image starts at code 32, so 'A' starts at (65 - 32)
    // * 8 = 264. Inking the first byte of 'A' and the last of 'B', at 279, shows a shift at either
    // end of the range.
    bench.editor.font.image[('A' - 32) * 8] = 0x9A;
    bench.editor.font.image[('B' - 32) * 8 + 7] = 0x05;
    bench.range("65", "66");
    EXPECT_EQ(bench.save(),
              "Data &h9A,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n"
              "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h05\r\n");
}

TEST(SaveFont, DefaultNamesRecordTheFontAndItsRange) {
    struct Case {
        const char* format;
        ScanMode scan;
        bool negative;
        const char* first;  // nullptr: the whole font
        const char* last;
        const char* name;
    };
    // The name is made of the two-digit sizes, the scan letter and number, p or n for the sign,
    // and a suffix for the range. Here ranges ending at 127 or 191 get LAT and 192 to 255 gets
    // RUS; 191 to 255 reaches into both parts and gets no suffix, like the full range.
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
        bench.editor.font.positive = !c.negative;
        if (c.first != nullptr) bench.range(c.first, c.last);
        // No path is queued, so the dialog ends as if cancelled, but its request is recorded all
        // the same and can be examined.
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

// A dialog without a queued path counts as cancelled. The range box, its fields, the changed mark
// on cell 7 and the unsaved flag must come through untouched, and no file may appear.
TEST(SaveFont, CancelChangesNothing) {
    SaveBench bench;
    bench.range("40", "50");
    bench.editor.unsavedChanges = true;
    bench.editor.marks[7].changed = true;
    saveFont(bench.editor, bench.files, bench.platform);
    EXPECT_EQ(bench.platform.saveRequests.size(), 1u);
    EXPECT_TRUE(bench.platform.asked.empty());
    EXPECT_EQ(bench.folder.entries(), 0);
    EXPECT_TRUE(closeAsks(bench.editor));
    EXPECT_TRUE(presentMainWindow(bench.editor).partialRangeBox.checked);
    EXPECT_TRUE(presentMainWindow(bench.editor).firstCodeField.visible);
    EXPECT_EQ(presentMainWindow(bench.editor).firstCodeField.text, "40");
    EXPECT_TRUE(presentMainWindow(bench.editor).characterTable[7].bold);
    EXPECT_EQ(bench.files.numberPrefix, "");
}

TEST(SaveFont, ASuccessfulSaveCountsTheFontAsSaved) {
    SaveBench bench;
    EditorState& e = bench.editor;
    e.selected = 33;
    e.unsavedChanges = true;
    e.selectedChanged = true;
    // Leaves a copy pending from character 5, whose third byte is inked. If the save failed to end
    // it, the click on character 40 below would bring the 0x3C along.
    e.copySource = 5;
    e.font.image[5 * 8 + 2] = 0x3C;
    e.marks[12].changed = true;
    setBulletMark(e, 100);
    bench.range("32", "255");
    bench.save();
    EXPECT_FALSE(closeAsks(e));
    const MainWindowControls w = presentMainWindow(e);
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        EXPECT_FALSE(w.characterTable[cell].bold) << cell;
        EXPECT_EQ(w.characterTable[cell].fontSize, 10) << cell;
        // The selected cell keeps its red, while the other cells go back to white whether they
        // were changed or not.
        EXPECT_EQ(w.characterTable[cell].background, cell == 33 ? kRed : kWhite) << cell;
    }
    // A bullet mark is not a sign of change, so the save leaves it in place.
    EXPECT_EQ(w.characterTable[100].text, kBulletMark);
    EXPECT_FALSE(w.partialRangeBox.checked);
    for (const Control* c :
         {&w.rangeLabel, &w.rangeFromLabel, &w.rangeToLabel, &w.firstCodeField, &w.lastCodeField}) {
        EXPECT_FALSE(c->visible);
    }
    // The fields are hidden but keep their text, so the range is there when the box is checked
    // again.
    EXPECT_EQ(w.firstCodeField.text, "32");
    EXPECT_EQ(w.lastCodeField.text, "255");
    // The selected character can still be rolled back; the copy whose source
    // went white is no longer pending, so a click only selects.
    EXPECT_TRUE(rollbackAsks(e));
    EditorState clicked = e;
    selectCharacter(clicked, 40);
    EXPECT_EQ(clicked.font.image[40 * 8 + 2], 0);
    EXPECT_FALSE(presentCell(clicked, 40).bold);
    EXPECT_EQ(clicked.selected, 40);
}

TEST(SaveFont, WholeFontAndFullRangeWriteTheSameFile) {
    SaveBench bench("6 x 8");
    // A 6 x 8 character takes 6 bytes, so 224 characters fill 1344. The cast keeps the low 8 bits,
    // for example 37 * 7 = 259 becomes 3, and neighbouring characters get different bytes, so a
    // misplaced one changes the file.
    for (int i = 0; i < 224 * 6; ++i) bench.editor.font.image[i] = static_cast<std::uint8_t>(i * 7);
    const std::string whole = bench.save("whole.fnt");
    bench.range("32", "255");
    EXPECT_EQ(bench.save("range.fnt"), whole);
    EXPECT_EQ(lineCount(whole), 224);
    EXPECT_EQ(whole.substr(whole.size() - 2), "\r\n");
}

// Case matters neither in "Data code" nor in ".Db code", yet the words written have one fixed
// spelling, "Data" and ".db". A format that is not recognised gives bare numbers.
TEST(SaveFont, LineFormatIsComparedWithoutCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"Data code", "Data &h00"}, {"DATA code", "Data &h00"}, {"DATA CODE", "Data &h00"},
        {".Db code", ".db &h00"},   {".DB CODE", ".db &h00"},   {"Code", "&h00"},
        {"whatever", "&h00"},
    };
    for (const auto& [format, start] : cases) {
        SCOPED_TRACE(format);
        SaveBench bench;
        bench.editor.output.lineFormat = format;
        // Takes one character more than the expected start, so that the comma must follow the
        // first number at once.
        EXPECT_EQ(bench.save().substr(0, std::string(start).size() + 1), std::string(start) + ",");
    }
}

// The complement is made while writing: 0x00 goes out as 0xFF, but the image in the editor keeps
// its 0x00. Changing the image itself would turn the font over with each save.
TEST(SaveFont, NegativeFontIsWrittenComplemented) {
    SaveBench bench;
    bench.editor.font.positive = false;
    bench.editor.output.numberNotation = "0xNN";
    EXPECT_EQ(firstLine(bench.save()), "Data 0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF");
    EXPECT_EQ(bench.editor.font.image[0], 0x00);
}

// The order of the saves matters, because the prefix of one is kept in the bench's file state for
// the next. "0XNN" with a capital X is not recognised and takes whatever prefix is kept: none at
// first, then "$" after "$NN" was used. "NNh" in between does not replace the kept "$".
TEST(SaveFont, NumberPrefixCarriesOverToTypedNotations) {
    SaveBench bench;
    bench.editor.output.lineFormat = "Code";
    bench.editor.output.numberNotation = "0XNN";
    EXPECT_EQ(firstLine(bench.save("a.fnt")), "00,00,00,00,00,00,00,00");
    bench.editor.output.numberNotation = "$NN";
    EXPECT_EQ(firstLine(bench.save("b.fnt")), "$00,$00,$00,$00,$00,$00,$00,$00");
    bench.editor.output.numberNotation = "NNh";
    bench.editor.font.image[0] = 0x9A;
    // In this notation 9A gets a leading zero, while 00 stays at two digits.
    EXPECT_EQ(firstLine(bench.save("c.fnt")), "09Ah,00h,00h,00h,00h,00h,00h,00h");
    bench.editor.output.numberNotation = "0XNN";
    EXPECT_EQ(firstLine(bench.save("d.fnt")), "$9A,$00,$00,$00,$00,$00,$00,$00");
}

TEST(SaveFont, KeepsTheNameAsGivenWithoutExtension) {
    SaveBench bench;
    bench.save("plain");
    EXPECT_TRUE(std::filesystem::exists(bench.folder.file("plain")));
    // A single entry shows that no second file with an added extension was made.
    EXPECT_EQ(bench.folder.entries(), 1);
}

TEST(SaveFont, OverwritingKeepsThePermissions) {
    SaveBench bench;
    const std::string path = bench.folder.write("font.fnt", "earlier");
    ::chmod(path.c_str(), 0640);
    // Saving without a name writes to font.fnt, the file prepared above. The new content arrives
    // in another file put in its place, so the mode has to be carried over on purpose.
    const std::string text = bench.save();
    EXPECT_EQ(firstLine(text), "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00");
    struct stat after {};
    ::stat(path.c_str(), &after);
    // The mask drops the file type bits, which st_mode holds together with the permissions.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(bench.folder.entries(), 1);
}

TEST(SaveFont, ALinkIsFollowedToTheFileItNames) {
    SaveBench bench;
    TempFolder elsewhere;
    const std::string real = elsewhere.write("real.fnt", "earlier");
    std::filesystem::create_symlink(real, bench.folder.file("link.fnt"));
    bench.save("link.fnt");
    // Putting the new file at the link's own path would turn the link into a regular file and
    // leave the real one stale, so the link has to be resolved first.
    EXPECT_TRUE(std::filesystem::is_symlink(bench.folder.file("link.fnt")));
    EXPECT_EQ(lineCount(TempFolder::read(real)), 224);
    // The temporary is gone from the target's folder, and the bench's folder holds just the link.
    EXPECT_EQ(elsewhere.entries(), 1);
    EXPECT_EQ(bench.folder.entries(), 1);
}

// The disk, filling up at the given line written: half of it goes to the
// disk, then the write fails as a full disk fails it.
class DiskFillsUp : public DiskTextFiles {
  public:
    // Lines count from 1: with 100, ninety-nine lines go through whole and the hundredth fails.
    explicit DiskFillsUp(int failingLine) : left_(failingLine) {}

    std::unique_ptr<Replacement> replace(const std::string& path) override {
        return std::make_unique<Filling>(DiskTextFiles::replace(path), path, left_);
    }

  private:
    class Filling : public Replacement {
      public:
        // Keeps a reference to the outer counter, so the DiskFillsUp must outlive its
        // replacements. The count runs on across them and is not reset by a new one.
        Filling(std::unique_ptr<Replacement> file, const std::string& path, int& left)
            : file_(std::move(file)), path_(path), left_(left) {}
        void writeLine(const std::string& line) override {
            // Equal to zero at one line only; later lines take the count below zero and are
            // written normally.
            if (--left_ == 0) {
                // Half a line really reaches the file, so the replacement is truncated in mid-line
                // when the exception leaves.
                file_->writeLine(line.substr(0, line.size() / 2));
                throw FileFailure("Ошибка записи в файл «" + path_ + "»: на диске нет места.");
            }
            file_->writeLine(line);
        }
        void finish() override { file_->finish(); }

      private:
        std::unique_ptr<Replacement> file_;
        std::string path_;
        int& left_;
    };

    int left_;
};

TEST(SaveFont, AWriteFailingMidwayLeavesTheEarlierFileAsItWas) {
    SaveBench bench;
    // The whole font has 224 lines, so the hundredth falls well inside the save.
    DiskFillsUp files(100);
    bench.platform.textFiles = &files;
    const std::string earlier = "Data &h01\r\nthe user's earlier file\r\n";
    const std::string path = bench.folder.write("font.fnt", earlier);
    bench.editor.unsavedChanges = true;
    bench.range("32", "255");
    // Counted once the setup is done, so a difference at the end can only come from the save, such
    // as a temporary left open.
    const long descriptors = openDescriptors();
    // save() returns what the target holds afterwards, here still the earlier text.
    EXPECT_EQ(bench.save(), earlier);
    EXPECT_EQ(bench.folder.entries(), 1);
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text,
              "Ошибка записи в файл «" + path + "»: на диске нет места.");
    EXPECT_EQ(bench.platform.asked[0].buttons, Buttons::Ok);
    EXPECT_EQ(bench.platform.asked[0].icon, Icon::None);
    EXPECT_EQ(bench.platform.asked[0].title, "");
    EXPECT_TRUE(closeAsks(bench.editor));
    EXPECT_TRUE(presentMainWindow(bench.editor).partialRangeBox.checked);
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST(SaveFont, FailuresNameTheFileInRussian) {
    SaveBench bench;
    // The folder "missing" is not made, so the save fails at creating the file, before a line is
    // written.
    bench.platform.savePaths.push_back(bench.folder.file("missing/font.fnt"));
    saveFont(bench.editor, bench.files, bench.platform);
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text, "Не удалось создать файл «" +
                                                bench.folder.file("missing/font.fnt") +
                                                "»: файл или папка не найдены.");
}

// The disk where neither kind of temporary file can be made beside the target.
class NoRoomBeside : public DiskTextFiles {
  protected:
    // Both kinds are refused together, since a save can do with either one.
    int createUnnamedIn(const std::string&, mode_t) override { return refuse(); }
    int createTemporaryBeside(const std::string&, mode_t, std::string&) override {
        return refuse();
    }

  private:
    static int refuse() {
        // Acts like a failed system call, -1 with errno set; the message's reason, no room on the
        // disk, is drawn from errno.
        errno = ENOSPC;
        return -1;
    }
};

TEST(SaveFont, WithoutATemporaryFileTheSaveIsRefused) {
    SaveBench bench;
    NoRoomBeside files;
    bench.platform.textFiles = &files;
    const std::string path = bench.folder.write("font.fnt", "earlier");
    bench.editor.unsavedChanges = true;
    // Without a temporary the save must give up, not write over the earlier file in place, where a
    // failure midway would destroy it.
    EXPECT_EQ(bench.save(), "earlier");
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text,
              "Не удалось создать файл «" + path + "»: на диске нет места.");
    EXPECT_TRUE(closeAsks(bench.editor));
    EXPECT_EQ(bench.folder.entries(), 1);
}

TEST(SaveFont, ANamedTemporaryServesWhereFilesNeedNames) {
    SaveBench bench;
    OnlyNamedFiles files;
    bench.platform.textFiles = &files;
    const std::string path = bench.folder.write("font.fnt", "earlier");
    ::chmod(path.c_str(), 0604);
    // The mode 0604 set above is an unusual one, so finding it again below means it was taken from
    // the earlier file and not from a default.
    EXPECT_EQ(lineCount(bench.save()), 224);
    EXPECT_EQ(bench.folder.entries(), 1);
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_mode & 07777, 0604u);

    // Given up halfway, its temporary goes with it.
    {
        // The block ends this replacement's life without finish(), the same way an exception
        // would.
        const std::unique_ptr<Replacement> file = files.replace(path);
        file->writeLine("half");
        // The second entry is the temporary, visible because it has a name. An unnamed one would
        // not be counted here.
        EXPECT_EQ(bench.folder.entries(), 2);
    }
    EXPECT_EQ(bench.folder.entries(), 1);
    EXPECT_EQ(lineCount(TempFolder::read(path)), 224);
}

// Pipes, folders and devices are refused before they are opened: writing one
// would block the program or replace what is not a file.
TEST(SaveFont, OnlyARegularFileIsReplaced) {
    struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> make;  // the target's path
        const char* why;
        // Type of the target after the save, with links followed.
        std::filesystem::file_type stays;
    };
    const Case cases[] = {
        {"folder",
         [](const TempFolder& t) {
             std::filesystem::create_directory(t.file("font.fnt"));
             return t.file("font.fnt");
         },
         "это папка", std::filesystem::file_type::directory},
        {"pipe",
         [](const TempFolder& t) {
             ::mkfifo(t.file("font.fnt").c_str(), 0644);
             return t.file("font.fnt");
         },
         "это канал, а не обычный файл", std::filesystem::file_type::fifo},
        {"link to a pipe",
         [](const TempFolder& t) {
             ::mkfifo(t.file("pipe").c_str(), 0644);
             // A relative link text is resolved from the link's own folder, so this names the pipe
             // made just before.
             std::filesystem::create_symlink("pipe", t.file("font.fnt"));
             return t.file("font.fnt");
         },
         "это канал, а не обычный файл", std::filesystem::file_type::fifo},
        {"device", [](const TempFolder&) { return std::string("/dev/full"); },
         "это устройство, а не обычный файл", std::filesystem::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBench bench;
        const std::string target = c.make(bench.folder);
        // Counted after the target is made, because the cases create different numbers of entries:
        // two for the link to a pipe, none for the device.
        const int entries = bench.folder.entries();
        bench.editor.unsavedChanges = true;
        bench.range("32", "255");
        bench.platform.savePaths.push_back(target);
        {
            // Opening a pipe for writing waits until someone reads it, so a save that wrongly
            // opened it would hang the test. The block limits the watchdog to the save itself.
            const Watchdog watchdog(5);
            saveFont(bench.editor, bench.files, bench.platform);
        }
        ASSERT_EQ(bench.platform.asked.size(), 1u);
        EXPECT_EQ(bench.platform.asked[0].text,
                  "Не удалось создать файл «" + target + "»: " + c.why + ".");
        // status follows links, so the link to a pipe must still lead to a pipe and not to a new
        // regular file.
        EXPECT_EQ(std::filesystem::status(target).type(), c.stays);
        EXPECT_EQ(bench.folder.entries(), entries);
        EXPECT_TRUE(closeAsks(bench.editor));
        EXPECT_TRUE(presentMainWindow(bench.editor).partialRangeBox.checked);
    }
}

TEST(SaveFont, ALinkToNoFileMakesTheFileItNames) {
    struct Case {
        const char* name;
        const char* linkText;
        const char* made;  // the file the save makes, beside the link
    };
    // Link texts are relative to the link's folder. In the third case the save goes from link.fnt
    // to second and on to real.fnt, so following just one link would replace "second".
    const Case cases[] = {
        {"beside it", "real.fnt", "real.fnt"},
        {"in a subfolder", "sub/real.fnt", "sub/real.fnt"},
        {"through a second link", "second", "real.fnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBench bench;
        // Made in advance, since a save does not create missing folders.
        std::filesystem::create_directory(bench.folder.file("sub"));
        std::filesystem::create_symlink("real.fnt", bench.folder.file("second"));
        std::filesystem::create_symlink(c.linkText, bench.folder.file("link.fnt"));
        bench.save("link.fnt");
        EXPECT_TRUE(bench.platform.asked.empty());
        EXPECT_TRUE(std::filesystem::is_symlink(bench.folder.file("link.fnt")));
        // symlink_status does not follow links, so the made path must itself be the regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(bench.folder.file(c.made))));
        EXPECT_EQ(lineCount(TempFolder::read(bench.folder.file(c.made))), 224);
    }
    SaveBench bench;
    // A link naming itself never reaches a file; the save has to report this and not follow it for
    // ever.
    std::filesystem::create_symlink("loop.fnt", bench.folder.file("loop.fnt"));
    bench.save("loop.fnt");
    ASSERT_EQ(bench.platform.asked.size(), 1u);
    EXPECT_EQ(bench.platform.asked[0].text, "Не удалось создать файл «" +
                                                bench.folder.file("loop.fnt") +
                                                "»: символические ссылки зациклены.");
}

// What a save left behind, as one text the test compares whole.
std::string saveOutcome(SaveBench& bench, const std::string& name, const std::string& earlier) {
    const std::string path = bench.folder.file(name);
    // Taken before the save, so files already in the folder do not count as new entries.
    const int entries = bench.folder.entries();
    bench.editor.unsavedChanges = true;
    bench.platform.savePaths.push_back(path);
    saveFont(bench.editor, bench.files, bench.platform);
    // Built as a text so that a child process can hand it back; a failed EXPECT inside the child
    // would not reach the parent's test result.
    std::string text;
    for (const MessageBoxRequest& asked : bench.platform.asked) text += asked.text + "\n";
    text += TempFolder::read(path) == earlier ? "as it was" : "changed";
    text += ", " + std::to_string(bench.folder.entries() - entries) + " new entries";
    // The bool prints as 1 or 0, so a save refused cleanly ends in "as it was, 0 new entries,
    // unsavedChanges 1".
    return text + ", unsavedChanges " + std::to_string(bench.editor.unsavedChanges);
}

// Reads errno, so it must be called right after the system call that failed. The tests recognise
// the leading "skip" and skip themselves instead of failing.
std::string skipped(const char* what) {
    return std::string("skip: ") + what + ": " + std::strerror(errno);
}

TEST(SaveFont, AFolderWithoutTheRightToCreateFilesRefusesTheSave) {
    SaveBench bench("24 x 24");
    const std::string earlier = "Data &h01\r\nthe user's earlier file\r\n";
    // The modes set next let anyone write the file (0666) but let nobody without root's powers add
    // entries to its folder (0555). The refusal therefore comes from the folder, not from the
    // file.
    const std::string path = bench.folder.write("font.fnt", earlier);
    ::chmod(path.c_str(), 0666);
    ::chmod(bench.folder.path().c_str(), 0555);
    // Root creates files anywhere: the save runs as nobody, in a child.
    const std::optional<std::string> outcome = inChild([&] {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return skipped("setuid");
        }
        return saveOutcome(bench, "font.fnt", earlier);
    });
    ::chmod(bench.folder.path().c_str(), 0755);
    // The folder is writable again by now, before a failed assertion or a skip can leave the test;
    // under 0555 its entries could not be removed.
    ASSERT_TRUE(outcome.has_value());
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // "skip".
    if (outcome->rfind("skip", 0) == 0) GTEST_SKIP() << *outcome;
    EXPECT_EQ(*outcome,
              "Не удалось создать файл «" + path + "»: нет права создавать файлы в папке «" +
                  bench.folder.path().string() + "».\nas it was, 0 new entries, unsavedChanges 1");
    EXPECT_EQ(TempFolder::read(path), earlier);
}

// A small file system of its own over the test's folder, mounted in a child
// with a mount namespace of its own, so nobody else sees it.
std::optional<std::string> onSmallDisk(SaveBench& bench, const char* options,
                                       const std::function<std::string()>& body) {
    return inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) return skipped("unshare");
        // Mounts may be shared between namespaces, and a new one would then show up outside the
        // child as well. Making the whole tree private keeps it inside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return skipped("private mounts");
        }
        // The mount hides what the folder held before, so the body has to create its files itself.
        // It vanishes with the child's namespace.
        if (::mount("tessaline", bench.folder.path().c_str(), "tmpfs", 0, options) != 0) {
            return skipped("tmpfs");
        }
        return body();
    });
}

TEST(SaveFont, AFullDiskLeavesTheEarlierFileAsItWas) {
    const std::string earlier = "Data &h01\r\nthe user's earlier file\r\n";
    struct Case {
        const char* name;
        const char* options;
        bool fillInodes;  // no file can be made besides the earlier one
        const char* failed;
    };
    // With 16 inodes the small files use them up while blocks are left, so creating fails. In the
    // other case creating works but the text does not fit: a 24 x 24 character has 72 bytes, its
    // line takes 366 characters, and 224 lines make 81,984 bytes against 65,536.
    const Case cases[] = {
        {"no free inode", "size=1m,nr_inodes=16", true, "Не удалось создать файл"},
        {"no free block", "size=64k", false, "Ошибка записи в файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBench bench("24 x 24");
        const std::optional<std::string> outcome = onSmallDisk(bench, c.options, [&] {
            bench.folder.write("font.fnt", earlier);
            // Runs until an open fails for want of an inode, and not at all in the case that fills
            // blocks.
            for (int n = 0; c.fillInodes; ++n) {
                const std::string filler = bench.folder.file("filler" + std::to_string(n));
                const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
                if (fd < 0) break;
                ::close(fd);
            }
            // Counts the folder's entries after the fillers are made, so they do not appear as
            // new.
            return saveOutcome(bench, "font.fnt", earlier);
        });
        ASSERT_TRUE(outcome.has_value());
        if (outcome->rfind("skip", 0) == 0) GTEST_SKIP() << *outcome;
        EXPECT_EQ(*outcome,
                  std::string(c.failed) + " «" + bench.folder.file("font.fnt") +
                      "»: на диске нет места.\nas it was, 0 new entries, unsavedChanges 1");
    }
}

// Killed at any moment, a save leaves the earlier file or the new one, whole.
TEST(SaveFont, AKilledSaveLeavesAWholeFile) {
    const std::string earlier = "Data &h01\r\nthe user's earlier file\r\n";
    // Runs with both kinds of temporary, since an unnamed one vanishes with the killed process
    // while a named one can stay in the folder.
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "unnamed temporaries" : "named temporaries");
        SaveBench bench("24 x 24");
        OnlyNamedFiles named;
        if (!unnamedFiles) bench.platform.textFiles = &named;
        // The two complete files a save can produce here are written first, to be compared with
        // whatever a killed save leaves.
        const std::string blank = bench.save("blank.fnt");
        bench.editor.font.image.fill(0x5A);
        const std::string inked = bench.save("inked.fnt");
        // Removed so that font.fnt is the only entry and anything beyond it must be a temporary.
        std::filesystem::remove(bench.folder.file("blank.fnt"));
        std::filesystem::remove(bench.folder.file("inked.fnt"));
        const std::string path = bench.folder.write("font.fnt", earlier);

        // The fixed seed repeats the same delays in each run, though the point a save has reached
        // when killed still varies.
        std::mt19937 random(7);
        int leftBehind = 0;
        for (int round = 0; round < 40; ++round) {
            const pid_t saver = ::fork();
            if (saver == 0) {
                // Has no end: the child saves until it is killed and so never returns into the
                // test. The ink alternates between 0x00 and 0x5A, which gives the blank and the
                // inked text in turn.
                for (std::uint8_t ink = 0;; ink ^= 0x5A) {
                    bench.editor.font.image.fill(ink);
                    bench.platform.savePaths.push_back(path);
                    saveFont(bench.editor, bench.files, bench.platform);
                }
            }
            ::usleep(std::uniform_int_distribution<unsigned>(0, 20000)(random));
            ::kill(saver, SIGKILL);
            ::waitpid(saver, nullptr, 0);
            // May still be the earlier text if no save has finished yet. A mixture or a shorter
            // text would mean the file was written in place.
            const std::string now = TempFolder::read(path);
            EXPECT_TRUE(now == earlier || now == blank || now == inked) << now.size() << " bytes";
            // At most the temporary file of the save just killed.
            EXPECT_LE(bench.folder.entries(), 2);
            // Adds up what is seen after each kill, so a temporary that lasts several rounds
            // counts more than once. The sum only serves the message below.
            leftBehind += bench.folder.entries() - 1;
        }
        // A save left to finish must also clear away the temporary of a killed one.
        bench.save();
        EXPECT_EQ(bench.folder.entries(), 1) << leftBehind << " temporaries were left";
    }
}

TEST(RangeFields, DoubleClicksTakeTheSelectedCode) {
    EditorState editor;
    // Cells are numbered from 0 and codes from 32, so cell 33 is code 65 and the last cell, 223,
    // is code 255.
    editor.selected = 'A' - 32;
    fillRangeFirst(editor);
    EXPECT_EQ(presentMainWindow(editor).firstCodeField.text, "65");
    editor.selected = 223;
    fillRangeLast(editor);
    EXPECT_EQ(presentMainWindow(editor).lastCodeField.text, "255");
}

TEST(RangeFields, NumbersRoundHalfToEven) {
    EXPECT_EQ(rangeNumber("32.5"), 32.0);
    EXPECT_EQ(rangeNumber("33.5"), 34.0);
    // Negative numbers are read as such; keeping to 32 to 255 is not this function's task.
    EXPECT_EQ(rangeNumber(" -7 "), -7.0);
    EXPECT_EQ(rangeNumber(".5"), 0.0);
    EXPECT_EQ(rangeNumber("5."), 5.0);
    // Spaces around the number are allowed but a tab is not, and the decimal sign is a point. At
    // least one digit is needed, so "." and "+" fail where ".5" and "5." pass. Failure is nullopt,
    // which stays distinct from a typed 0.
    for (const char* text : {"", " ", ".", "+", "1 2", "0x20", "\t32", "32,5", "1e3"}) {
        EXPECT_EQ(rangeNumber(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace tsl
