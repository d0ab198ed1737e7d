#include <acl/libacl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "commands/save_font.h"
#include "support/child_process.h"
#include "support/save_bench.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

std::string skipped(const char* what) {
    return std::string("skip: ") + what + ": " + std::strerror(errno);
}

bool isSkip(const std::optional<std::string>& outcome) {
    return outcome && outcome->rfind("skip", 0) == 0;
}

// Root may do anything: what a user may not is tried as nobody, in a child.
bool becomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0;
}

// Both kinds of temporary file a save writes: one without a name, where the
// file system has them, and a named one where it has not.
struct TemporaryKind {
    const char* name;
    bool named;
};
const TemporaryKind kTemporaryKinds[] = {{"unnamed temporaries", false},
                                         {"named temporaries", true}};

// A bench saving through the given kind of temporary file.
struct KindBench : SaveBench {
    explicit KindBench(const TemporaryKind& kind, const char* format = "8 x 8")
        : SaveBench(format) {
        if (kind.named) platform.textFiles = &namedFiles;
    }
    OnlyNamedFiles namedFiles;
};

// The messages the saves showed and whether the font counts as unsaved.
std::string outcomeOf(const SaveBench& bench) {
    std::string text;
    for (const MessageBoxRequest& asked : bench.platform.asked) text += asked.text + "\n";
    return text + "unsavedChanges " + std::to_string(bench.editor.unsavedChanges);
}

// What a file is beyond its bytes, as one text: its mode, owner, named entries
// of its ACL and user attributes.
std::string attributesOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "missing";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    std::string text = std::string("mode ") + mode + ", owner " + std::to_string(info.st_uid) +
                       ":" + std::to_string(info.st_gid);
    acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    // An ACL of the mode alone says no more than the mode.
    if (acl != nullptr && ::acl_equiv_mode(acl, nullptr) == 1) {
        char* written = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE);
        text += std::string(", acl ") + written;
        ::acl_free(written);
    }
    ::acl_free(acl);
    char names[1024];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        const std::string name = names + at;
        if (name.rfind("user.", 0) != 0) continue;
        char value[256];
        const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
        text += ", " + name + "=" + std::string(value, length > 0 ? length : 0);
    }
    return text;
}

bool setAcl(const std::string& path, acl_type_t type, const char* entries) {
    acl_t acl = ::acl_from_text(entries);
    const bool set = acl != nullptr && ::acl_set_file(path.c_str(), type, acl) == 0;
    ::acl_free(acl);
    return set;
}

// A save replaces the file with a new one, which takes over all the earlier one
// was: its rights, exactly, with no entry lost and none gained.
TEST(ReplacedFile, KeepsItsAclModeAndAttributes) {
    struct Case {
        const char* name;
        // Prepares the earlier file in the folder; false when the file system cannot.
        std::function<bool(const TempFolder&, const std::string&)> prepare;
        const char* attributes;  // what the earlier file is, and the new one must be
    };
    const Case cases[] = {
        {"a named user's entry and a user attribute",
         [](const TempFolder&, const std::string& path) {
             const char note[] = "шрифт для табло";
             return setAcl(path, ACL_TYPE_ACCESS, "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---") &&
                    ::setxattr(path.c_str(), "user.note", note, sizeof note - 1, 0) == 0;
         },
         "mode 0660, owner 0:0, acl u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---, user.note=шрифт для "
         "табло"},
        {"a folder whose default ACL a new file would take",
         [](const TempFolder& folder, const std::string& path) {
             return ::chmod(path.c_str(), 0600) == 0 &&
                    setAcl(folder.path().string(), ACL_TYPE_DEFAULT,
                           "u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::r-x");
         },
         "mode 0600, owner 0:0"},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "the earlier file belongs to root";
    for (const TemporaryKind& kind : kTemporaryKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            KindBench bench(kind);
            const std::string path = bench.folder.write("font.fnt", "earlier");
            ::chmod(path.c_str(), 0640);
            if (!c.prepare(bench.folder, path)) GTEST_SKIP() << skipped(c.name);
            EXPECT_EQ(attributesOf(path), c.attributes);
            bench.save();
            EXPECT_EQ(outcomeOf(bench), "unsavedChanges 0");
            EXPECT_EQ(attributesOf(path), c.attributes);
            EXPECT_EQ(bench.folder.entries(), 1);
        }
    }
}

// The user's own file keeps its set-id bits, which a write to a file clears:
// the bits go on after the last write. Another's file writable to the user
// becomes the user's, and then gives the user's group no more than others had.
TEST(ReplacedFile, RightsAreKeptAndNeverWidened) {
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        const char* acl;  // nullptr: none
        const char* saved;
    };
    const Case cases[] = {
        {"set-user-id", kNobody, kNoGroup, 04755, nullptr, "mode 4755, owner 65534:65534"},
        {"set-group-id", kNobody, kNoGroup, 02750, nullptr, "mode 2750, owner 65534:65534"},
        {"both", kNobody, kNoGroup, 06770, nullptr, "mode 6770, owner 65534:65534"},
        {"root's, writable to others", 0, 0, 04676, nullptr, "mode 0666, owner 65534:65534"},
        {"root's, writable to nobody by its ACL", 0, 0, 0,
         "u::rw-,u:nobody:rw-,g::rw-,m::rw-,o::r--", "mode 0644, owner 65534:65534"},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "the files are given to their owners by root";
    for (const TemporaryKind& kind : kTemporaryKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            KindBench bench(kind);
            ::chmod(bench.folder.path().c_str(), 0777);
            const std::string path = bench.folder.write("font.fnt", "earlier");
            ::chown(path.c_str(), c.owner, c.group);
            ::chmod(path.c_str(), c.mode);
            if (c.acl != nullptr && !setAcl(path, ACL_TYPE_ACCESS, c.acl)) {
                GTEST_SKIP() << skipped("ACL");
            }
            const std::optional<std::string> outcome = inChild([&] {
                if (!becomeNobody()) return skipped("setuid");
                bench.save();
                return outcomeOf(bench) + ", " + attributesOf(path);
            });
            ASSERT_TRUE(outcome.has_value());
            if (isSkip(outcome)) GTEST_SKIP() << *outcome;
            EXPECT_EQ(*outcome, std::string("unsavedChanges 0, ") + c.saved);
            EXPECT_EQ(bench.folder.entries(), 1);
        }
    }
}

// Saves the font over `path` again and again until `seconds` have passed,
// changing its picture each time: how many saves failed, and the first message.
std::string saveAgainAndAgain(const TemporaryKind& kind, const std::string& path, double seconds) {
    KindBench bench(kind, "24 x 24");
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int saves = 0;
    for (std::uint8_t ink = 0; std::chrono::steady_clock::now() < end; ink ^= 0x5A, ++saves) {
        bench.editor.font.image.fill(ink);
        bench.platform.savePaths.push_back(path);
        saveFont(bench.editor, bench.files, bench.platform);
    }
    std::string failed = std::to_string(bench.platform.asked.size()) + " failed";
    if (!bench.platform.asked.empty()) failed += ": " + bench.platform.asked[0].text;
    return saves > 0 ? failed : "no save";
}

// Two instances of the program save one file at once, one of them in a
// sandbox of its own: neither takes the other's temporary file for a leftover.
TEST(ReplacedFile, SavesBesideASaverInAnotherPidNamespace) {
    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        SaveBench bench("24 x 24");
        const std::string blank = bench.save("font.fnt");
        bench.editor.font.image.fill(0x5A);
        const std::string inked = bench.save("inked.fnt");
        std::filesystem::remove(bench.folder.file("inked.fnt"));
        const std::string path = bench.folder.file("font.fnt");
        const double seconds = 1.5;

        ChildProcess here([&] { return saveAgainAndAgain(kind, path, seconds); });
        ChildProcess sandboxed([&] {
            if (::unshare(CLONE_NEWPID) != 0) return skipped("unshare");
            return inChild([&] { return saveAgainAndAgain(kind, path, seconds); })
                .value_or("the sandboxed saver ended abnormally");
        });
        int reads = 0;
        int broken = 0;
        for (const auto end =
                 std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end; ++reads) {
            const std::string now = TempFolder::read(path);
            if (now != blank && now != inked) ++broken;
        }
        const std::optional<std::string> inSandbox = sandboxed.result();
        EXPECT_EQ(here.result(), "0 failed");
        if (isSkip(inSandbox)) GTEST_SKIP() << *inSandbox;
        EXPECT_EQ(inSandbox, "0 failed");
        EXPECT_EQ(broken, 0) << "of " << reads << " reads";
        EXPECT_EQ(bench.folder.entries(), 1);
    }
}

// A save killed while it writes leaves its named temporary file; the next save
// of the file removes it, whichever PID namespace the killed one ran in.
TEST(ReplacedFile, TheTemporaryOfAKilledSaveIsRemoved) {
    for (const bool sandboxed : {false, true}) {
        SCOPED_TRACE(sandboxed ? "in a PID namespace of its own" : "in ours");
        SaveBench bench;
        const std::string path = bench.folder.write("font.fnt", "earlier");
        const std::optional<std::string> killed = inChild([&] {
            if (sandboxed && ::unshare(CLONE_NEWPID) != 0) return skipped("unshare");
            int ready[2];
            if (::pipe(ready) != 0) return skipped("pipe");
            ChildProcess saver([&] {
                OnlyNamedFiles files;
                const std::unique_ptr<Replacement> file = files.replace(path);
                file->writeLine("Data &h01");
                [[maybe_unused]] const ssize_t told = ::write(ready[1], "w", 1);
                ::pause();
                return std::string();
            });
            ::close(ready[1]);
            char told = 0;
            const bool writing = ::read(ready[0], &told, 1) == 1;
            ::kill(saver.pid(), SIGKILL);
            return std::string(writing && !saver.result() ? "killed" : "not killed");
        });
        if (isSkip(killed)) GTEST_SKIP() << *killed;
        ASSERT_EQ(killed, "killed");
        EXPECT_EQ(bench.folder.entries(), 2);
        bench.save();
        EXPECT_EQ(outcomeOf(bench), "unsavedChanges 0");
        EXPECT_EQ(bench.folder.entries(), 1);
    }
}

// A file whose name is as long as the system allows is saved over again:
// temporary files have short names of their own.
TEST(ReplacedFile, ALongNameIsSavedOver) {
    std::string name;
    while (name.size() < 246) name += "ж";
    name += ".fnt";
    ASSERT_EQ(name.size(), 250u);
    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        KindBench bench(kind);
        const std::string blank = bench.save(name);
        bench.editor.font.image.fill(0x5A);
        const std::string inked = bench.save(name);
        EXPECT_EQ(outcomeOf(bench), "unsavedChanges 0");
        EXPECT_EQ(blank.substr(0, 14), "Data &h00,&h00");
        EXPECT_EQ(inked.substr(0, 14), "Data &h5A,&h5A");
        EXPECT_EQ(bench.folder.entries(), 1);
    }
}

// The disk layer whose sync of the folder after the rename fails.
class FolderSyncFails : public DiskTextFiles {
  protected:
    int syncFolder(int) override { return EIO; }
};

// Links of a chain as long as the system follows.
std::string chainOfLinks(const TempFolder& folder, int links) {
    for (int link = 1; link <= links; ++link) {
        const std::string next = link == links ? "real.fnt" : "link" + std::to_string(link + 1);
        std::filesystem::create_symlink(next, folder.file("link" + std::to_string(link)));
    }
    return folder.file("link1");
}

TEST(ReplacedFile, EdgesOfTheFileSystem) {
    struct Case {
        const char* name;
        std::function<std::string(SaveBench&)> target;  // prepares the save; the path saved to
        std::function<std::string(const SaveBench&)> outcome;
    };
    static FolderSyncFails syncFails;
    const Case cases[] = {
        {"a chain of 40 links", [](SaveBench& b) { return chainOfLinks(b.folder, 40); },
         [](const SaveBench&) { return std::string("unsavedChanges 0, 10304 bytes"); }},
        {"a chain of 41 links", [](SaveBench& b) { return chainOfLinks(b.folder, 41); },
         [](const SaveBench& b) {
             return "Не удалось создать файл «" + b.folder.file("link1") +
                    "»: символические ссылки зациклены.\nunsavedChanges 1";
         }},
        {"a socket",
         [](SaveBench& b) {
             makeSocket(b.folder.file("socket.fnt"));
             return b.folder.file("socket.fnt");
         },
         [](const SaveBench& b) {
             return "Не удалось создать файл «" + b.folder.file("socket.fnt") +
                    "»: это сокет, а не обычный файл.\nunsavedChanges 1";
         }},
        {"a name not in UTF-8",
         [](SaveBench& b) { return b.folder.file("папка\xFF\xE0\x80/font.fnt"); },
         [](const SaveBench& b) {
             return "Не удалось создать файл «" + b.folder.file("папка\\xFF\\xE0\\x80/font.fnt") +
                    "»: файл или папка не найдены.\nunsavedChanges 1";
         }},
        {"a folder whose sync fails",
         [](SaveBench& b) {
             b.platform.textFiles = &syncFails;
             return b.folder.file("font.fnt");
         },
         [](const SaveBench& b) {
             return "Ошибка записи в файл «" + b.folder.file("font.fnt") +
                    "»: ошибка ввода-вывода.\nunsavedChanges 1";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBench bench;
        bench.folder.write("real.fnt", "earlier");
        const std::string path = c.target(bench);
        bench.editor.unsavedChanges = true;
        bench.platform.savePaths.push_back(path);
        saveFont(bench.editor, bench.files, bench.platform);
        std::string outcome = outcomeOf(bench);
        if (bench.platform.asked.empty()) {
            outcome += ", " +
                       std::to_string(TempFolder::read(bench.folder.file("real.fnt")).size()) +
                       " bytes";
        }
        EXPECT_EQ(outcome, c.outcome(bench));
    }
}

}  // namespace
}  // namespace tsl
