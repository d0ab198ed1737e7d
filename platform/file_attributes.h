#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tsl {

// What a file is beyond its bytes: its owner, its permissions with their ACL
// and its extended attributes, read from the file a save replaces and given
// to the replacement, which is a new file.
class FileAttributes {
  public:
    // Those of the file at `path`, whose status is `info`.
    FileAttributes(const std::string& path, const struct stat& info);

    // Gives the new file at `fd` the earlier file's owner and group, as far as
    // the user may; done first, as a change of owner clears the set-id bits.
    void giveOwner(int fd);
    // Gives the new file at `fd` the extended attributes, the ACL and the mode,
    // after its last write (which would clear the set-id bits). Where the ACL
    // or the owner cannot be kept, the rights it gets are fewer, never more,
    // than the earlier file's. 0, or the errno of an attribute not given.
    int giveRights(int fd) const;

  private:
    mode_t keptMode(bool aclKept) const;
    bool giveAcl(int fd) const;

    struct stat info_;
    std::shared_ptr<void> acl_;  // the access ACL, where the file system has them
    std::vector<std::pair<std::string, std::string>> attributes_;
    bool ownerKept_ = false;
    bool groupKept_ = false;
};

}  // namespace tsl
