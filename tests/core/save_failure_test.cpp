/*
 * Runs a save against a disk whose line writing throws something other than the disk's own file
 * failure. The replacement file is begun for real, then the first line written throws the case's
 * exception. Each case starts with a fresh folder, platform and editor, and afterwards compares
 * the message asked, the folder's content and the editor's unsaved flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "commands/save_font.h"
#include "editor/main_window.h"
#include "platform/text_files.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

// The disk, where writing a line throws what `fail` throws.
class FailingWrites : public DiskTextFiles {
  public:
    explicit FailingWrites(std::function<void()> fail) : fail_(std::move(fail)) {}
    std::unique_ptr<Replacement> replace(const std::string& path) override {
        return std::make_unique<Failing>(DiskTextFiles::replace(path), fail_);
    }

  private:
    class Failing : public Replacement {
      public:
        // Owns the real replacement but copies the function, so this object does not depend on the
        // one that made it.
        Failing(std::unique_ptr<Replacement> file, const std::function<void()>& fail)
            : file_(std::move(file)), fail_(fail) {}
        // Throws before the real file sees the line, so the failure comes with the replacement
        // begun but not finished.
        void writeLine(const std::string&) override { fail_(); }
        void finish() override { file_->finish(); }

      private:
        std::unique_ptr<Replacement> file_;
        std::function<void()> fail_;
    };

    std::function<void()> fail_;
};

// A save that fails other than as a file does is told in Russian, naming the
// file; the earlier file stays and the font still counts as unsaved.
TEST(SaveFailure, AnExceptionsOwnTextIsNeverShown) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* why;
    };
    const Case cases[] = {
        {"no memory", [] { throw std::bad_alloc(); }, "не хватает памяти"},
        {"a library's failure",
         [] { throw std::system_error(std::make_error_code(std::errc::io_error), "fwrite"); },
         "непредвиденная ошибка программы"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ScriptedPlatform platform;
        FailingWrites files(c.fail);
        platform.textFiles = &files;
        EditorState editor;
        FontFileState state;
        initMainWindow(editor, platform);
        // The lookup's result is dereferenced unchecked, so the text has to be a format it knows.
        editor.font.format = *cellFormatByText("8 x 8");
        editor.font.scan = Vertical1;
        editor.stage = WindowStage::FontOpen;
        editor.unsavedChanges = true;
        const std::string path = folder.write("font.fnt", "the user's earlier file");
        platform.savePaths.push_back(path);
        saveFont(editor, state, platform);
        // An assertion, because the next check indexes the first message.
        ASSERT_EQ(platform.asked.size(), 1u);
        EXPECT_EQ(platform.asked[0].text,
                  "Не удалось сохранить файл «" + path + "»: " + c.why + ".");
        EXPECT_EQ(TempFolder::read(path), "the user's earlier file");
        // One entry is the earlier file alone: no temporary stayed beside it.
        EXPECT_EQ(folder.entries(), 1);
        EXPECT_TRUE(editor.unsavedChanges);
    }
}

}  // namespace
}  // namespace tsl
