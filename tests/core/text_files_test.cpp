/*
 * Reads and replaces real files through DiskTextFiles and checks the bytes, the exact failure
 * messages and the number of open descriptors. An input is read in pieces until a read returns 0.
 * A replacement is written line by line and takes its place at finish; destroyed before that, it
 * leaves the earlier file alone. Most tests count descriptors before and after, so a file left
 * open shows as a difference.
 */
#include "platform/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/open_descriptors.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

std::string writeTemp(const std::string& name, const std::string& content) {
    const auto path = std::filesystem::temp_directory_path() / ("tessaline_" + name);
    // Binary mode keeps line ends untranslated. The stream is a temporary, closed at the end of
    // this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

// The whole content of the file at `path`, read in pieces as the import reads.
std::string readThrough(TextFiles& files, const std::string& path) {
    const std::unique_ptr<InputFile> input = files.openInput(path);
    std::string text;
    // Much smaller than the 200000 bytes of the large test file, which therefore needs at least 49
    // reads.
    char piece[4096];
    while (const std::size_t length = input->read(piece, sizeof piece)) text.append(piece, length);
    return text;
}

// The parser sees every byte as it is: line ends, NUL bytes and all.
TEST(TextFiles, AnInputKeepsEveryByte) {
    DiskTextFiles files;
    const long descriptors = openDescriptors();
    const std::string content = std::string("one\r\ntwo\rthree\n\0\x1A\xFF", 17);
    EXPECT_EQ(readThrough(files, writeTemp("bytes.txt", content)), content);
    EXPECT_EQ(readThrough(files, writeTemp("empty.txt", "")), "");
    const std::string large(200000, 'x');
    EXPECT_EQ(readThrough(files, writeTemp("large.txt", large)), large);
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST(TextFiles, MissingFileAndAFinishedReplacement) {
    DiskTextFiles files;
    try {
        files.openInput("/nonexistent/folder/t0.mod");
        // Reached only when openInput did not throw; without it a wrongly successful opening would
        // pass unnoticed.
        ADD_FAILURE() << "opened a missing file";
    } catch (const FileFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Не удалось открыть файл «/nonexistent/folder/t0.mod»: файл не найден.");
    }
    const std::string path = writeTemp("out.txt", "");
    // Counted after writeTemp has closed its file, so only the replacement can change the number.
    const long descriptors = openDescriptors();
    {
        const std::unique_ptr<Replacement> file = files.replace(path);
        EXPECT_GT(openDescriptors(), descriptors);
        file->writeLine("Data &h00");
        file->finish();
    }
    // writeLine ends the line with CR LF, whatever the platform's own line end is.
    EXPECT_EQ(TempFolder::read(path), "Data &h00\r\n");
    EXPECT_EQ(openDescriptors(), descriptors);
}

// Folders, pipes and devices are refused at the opening, before anything is
// read: a pipe would block, a folder would read as an empty file.
TEST(TextFiles, OnlyRegularFilesAreOpened) {
    TempFolder temp;
    std::filesystem::create_directory(temp.file("folder.fnt"));
    ::mkfifo(temp.file("pipe.fnt").c_str(), 0644);
    ASSERT_TRUE(makeSocket(temp.file("socket.fnt")));
    const std::pair<std::string, std::string> refused[] = {
        {temp.file("folder.fnt"), "это папка"},
        {temp.file("pipe.fnt"), "это канал, а не обычный файл"},
        {"/dev/zero", "это устройство, а не обычный файл"},
        {temp.file("socket.fnt"), "это сокет, а не обычный файл"},
    };
    // Set up before the first opening, since opening a pipe that has no writer can wait for ever.
    const Watchdog watchdog(5);
    for (const auto& [path, why] : refused) {
        DiskTextFiles files;
        const long descriptors = openDescriptors();
        try {
            files.openInput(path);
            ADD_FAILURE() << path << " opened for reading";
        } catch (const FileFailure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "Не удалось открыть файл «" + path + "»: " + why + ".");
        }
        // Writing must refuse the same paths: a replacement would otherwise put a regular file
        // where the pipe or socket was.
        EXPECT_THROW(files.replace(path), FileFailure) << path;
        EXPECT_EQ(openDescriptors(), descriptors) << path;
    }
    // The refused replacement has left the pipe in place and still a pipe.
    EXPECT_TRUE(std::filesystem::is_fifo(temp.file("pipe.fnt")));
}

// Reading /proc/self/mem from its start fails with EIO, a real read error.
TEST(TextFiles, AReadErrorIsAFailureNotTheEnd) {
    DiskTextFiles files;
    try {
        readThrough(files, "/proc/self/mem");
        ADD_FAILURE() << "read without an error";
    } catch (const FileFailure& failure) {
        // The message speaks of reading, not of opening, so the file did open and the failure came
        // from a later read.
        EXPECT_EQ(std::string(failure.what()),
                  "Ошибка чтения файла «/proc/self/mem»: ошибка ввода-вывода.");
    }
}

// A replacement takes the earlier file's place only when finished.
TEST(Replacement, GivenUpItLeavesTheEarlierFile) {
    TempFolder temp;
    const std::string path = temp.write("font.fnt", "earlier");
    DiskTextFiles files;
    const long descriptors = openDescriptors();
    {
        // Leaves the block without finish, so the destructor has to give the replacement up.
        const std::unique_ptr<Replacement> file = files.replace(path);
        file->writeLine("Data &h01");
    }
    EXPECT_EQ(TempFolder::read(path), "earlier");
    // One entry means that no unfinished file is left beside the earlier one.
    EXPECT_EQ(temp.entries(), 1);
    {
        // The same DiskTextFiles and path work again after a replacement was given up.
        const std::unique_ptr<Replacement> file = files.replace(path);
        file->writeLine("Data &h02");
        file->finish();
    }
    EXPECT_EQ(TempFolder::read(path), "Data &h02\r\n");
    EXPECT_EQ(temp.entries(), 1);
    EXPECT_EQ(openDescriptors(), descriptors);
}

}  // namespace
}  // namespace tsl
