#include "platform/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

std::string writeTemp(const std::string& name, const std::string& content) {
    const auto path = std::filesystem::temp_directory_path() / ("tessaline_" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

TEST(TextFiles, LinesEndAtCrLfOrLoneCrButNotLf) {
    DiskTextFiles files;
    const int f = files.freeFile();
    files.openInput(f, writeTemp("lines.txt", "one\r\ntwo\rthree\nstill three\r\n"));
    EXPECT_EQ(files.readLine(f), "one");
    EXPECT_EQ(files.readLine(f), "two");
    EXPECT_EQ(files.readLine(f), "three\nstill three");
    EXPECT_TRUE(files.atEnd(f));
    EXPECT_THROW(files.readLine(f), FileFailure);
    files.closeAll();
    EXPECT_FALSE(files.isOpen(f));
}

TEST(TextFiles, BoundedLineKeepsHeadLengthAndTail) {
    DiskTextFiles files;
    const int f = files.freeFile();
    files.openInput(f, writeTemp("long.txt", "/*" + std::string(40000, 'x') + "*/"));
    const BoundedLine line = files.readBoundedLine(f, 10);
    EXPECT_EQ(line.text, "/*xxxxxxxx");
    EXPECT_EQ(line.length, 40004u);
    EXPECT_EQ(line.lastTwo, "*/");
}

TEST(TextFiles, FieldsEndAtCommasAndLineEnds) {
    DiskTextFiles files;
    const int f = files.freeFile();
    files.openInput(f, writeTemp("fields.mod", "1, 2,,empty\r\n&H3C\r\n"));
    std::vector<std::string> fields;
    while (!files.atEnd(f)) fields.push_back(files.readField(f));
    EXPECT_EQ(fields, (std::vector<std::string>{"1", "2", "", "empty", "&H3C"}));
}

TEST(TextFiles, MissingFileAndFreeNumbers) {
    DiskTextFiles files;
    EXPECT_THROW(files.openInput(1, "/nonexistent/folder/t0.mod"), FileFailure);
    const int first = files.freeFile();
    files.openOutput(first, writeTemp("out.txt", ""));
    EXPECT_NE(files.freeFile(), first);
    files.write(first, "Data &h00", true);
    files.close(first);
    EXPECT_EQ(files.freeFile(), first);
}

TEST(TextFiles, LineHeadLeavesTheRestOfALongLineUnread) {
    DiskTextFiles files;
    const int f = files.freeFile();
    files.openInput(f, writeTemp("head.txt", "abcdefgh\r\nabc\r\nnext"));
    BoundedLine head = files.readLineHead(f, 3);
    EXPECT_EQ(head.text, "abc");
    EXPECT_TRUE(head.cut);
    files.finishLine(f, head);
    EXPECT_FALSE(head.cut);
    EXPECT_EQ(head.length, 8u);
    EXPECT_EQ(head.lastTwo, "gh");
    const BoundedLine exact = files.readLineHead(f, 3);
    EXPECT_EQ(exact.text, "abc");
    EXPECT_FALSE(exact.cut);
    EXPECT_EQ(files.readLine(f), "next");
}

// Folders, pipes and devices are refused at the opening, before anything is
// read: a pipe would block, a folder would read as an empty file.
TEST(TextFiles, OnlyRegularFilesAreOpened) {
    TempFolder temp;
    std::filesystem::create_directory(temp.file("folder.fnt"));
    ::mkfifo(temp.file("pipe.fnt").c_str(), 0644);
    const std::pair<std::string, std::string> refused[] = {
        {temp.file("folder.fnt"), "это папка"},
        {temp.file("pipe.fnt"), "это канал, а не обычный файл"},
        {"/dev/zero", "это устройство, а не обычный файл"},
    };
    const Watchdog watchdog(5);
    for (const auto& [path, why] : refused) {
        DiskTextFiles files;
        try {
            files.openInput(1, path);
            ADD_FAILURE() << path << " opened for reading";
        } catch (const FileFailure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "Не удалось открыть файл «" + path + "»: " + why + ".");
        }
        EXPECT_THROW(files.openOutput(2, path), FileFailure) << path;
        EXPECT_FALSE(files.isOpen(1));
        EXPECT_FALSE(files.isOpen(2));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(temp.file("pipe.fnt")));
}

// Reading /proc/self/mem from its start fails with EIO, a real read error.
TEST(TextFiles, AReadErrorIsAFailureNotTheEnd) {
    const std::function<void(DiskTextFiles&)> reads[] = {
        [](DiskTextFiles& files) { files.atEnd(1); },
        [](DiskTextFiles& files) { files.readLine(1); },
        [](DiskTextFiles& files) { files.readFieldHead(1, 8); },
    };
    for (const auto& read : reads) {
        DiskTextFiles files;
        files.openInput(1, "/proc/self/mem");
        try {
            read(files);
            ADD_FAILURE() << "read without an error";
        } catch (const FileFailure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "Ошибка чтения файла «/proc/self/mem»: ошибка ввода-вывода.");
        }
    }
}

TEST(TextFiles, AFieldHeadLeavesTheRestOfALongFieldUnread) {
    DiskTextFiles files;
    const int f = files.freeFile();
    files.openInput(f, writeTemp("field.mod", "  1 2 ,12345678901, 12345678 \r\n7"));
    const BoundedField blanks = files.readFieldHead(f, 10);
    EXPECT_EQ(blanks.text, "1 2");
    EXPECT_FALSE(blanks.cut);
    const BoundedField cut = files.readFieldHead(f, 10);
    EXPECT_EQ(cut.text, "1234567890");
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(files.readField(f), "1");
    const BoundedField exact = files.readFieldHead(f, 10);
    EXPECT_EQ(exact.text, "12345678");
    EXPECT_FALSE(exact.cut);
    EXPECT_EQ(files.readField(f), "7");
    EXPECT_TRUE(files.atEnd(f));
}

}  // namespace
}  // namespace tsl
