#include "platform/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace tsl
