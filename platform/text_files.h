#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace tsl {

// A failure of a file operation, carrying a description for the user.
class FileFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A regular file open for reading, closed when destroyed.
class InputFile {
  public:
    virtual ~InputFile() = default;
    // Puts the file's next characters at `into`, at most `room` of them, and
    // gives their number: 0 at the end of the file. A read error fails.
    virtual std::size_t read(char* into, std::size_t room) = 0;
};

// A new content for a file, written line by line. It takes the earlier file's
// place when finished; destroyed unfinished (given up, or left by a failure),
// it leaves the earlier file as it was.
class Replacement {
  public:
    virtual ~Replacement() = default;
    // The line and CR LF.
    virtual void writeLine(const std::string& line) = 0;
    // Puts what was written in the earlier file's place; where that fails, the
    // earlier file stays. Nothing is written after it.
    virtual void finish() = 0;
};

// Text files: read in pieces, and written as replacements. Only regular files
// are read or written.
class TextFiles {
  public:
    virtual ~TextFiles() = default;

    // The regular file at `path`, opened to be read in pieces.
    virtual std::unique_ptr<InputFile> openInput(const std::string& path) = 0;
    // A replacement of the file at `path`. Where none can be made, this fails
    // and the earlier file stays.
    virtual std::unique_ptr<Replacement> replace(const std::string& path) = 0;
};

class DiskReplacement;

// Text files on the local file system.
class DiskTextFiles : public TextFiles {
  public:
    std::unique_ptr<InputFile> openInput(const std::string& path) override;
    // Writes a temporary file beside the target, gives it the target's owner,
    // permissions, ACL and extended attributes, and renames it over the target
    // when finished, once it is on the disk. A link is followed to the file it
    // names, which is made when it does not exist. A target that is not a
    // regular file, or a folder where no temporary file can be made, refuses
    // the save. The replacement lives no longer than these files.
    std::unique_ptr<Replacement> replace(const std::string& path) override;

  protected:
    // A new file with `mode` without a name in `folder`, which vanishes unless
    // it is linked in; -1 with errno set when the folder takes none.
    virtual int createUnnamedIn(const std::string& folder, mode_t mode);
    // A new, empty file with `mode` beside `target`, with a short hidden name,
    // marked as in use; -1 with errno set when the folder takes none.
    virtual int createTemporaryBeside(const std::string& target, mode_t mode,
                                      std::string& temporary);
    // Puts the folder's entries on the disk: 0, or the errno of the failure.
    virtual int syncFolder(int folder);

  private:
    friend class DiskReplacement;
};

}  // namespace tsl
