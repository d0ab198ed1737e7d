#include "platform/file_attributes.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace tsl {

namespace {

// The names of the extended attributes a replacement takes over: the user's
// own, and the security ones where the system lets them be set. The ACL goes
// through its own calls.
bool isKept(const std::string& name) {
    return name.rfind("user.", 0) == 0 || name.rfind("security.", 0) == 0;
}

std::vector<std::pair<std::string, std::string>> attributesOf(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> attributes;
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size <= 0) return attributes;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
    if (got <= 0) return attributes;
    names.resize(static_cast<std::size_t>(got));
    // Each name ends with a NUL, the last one too.
    if (names.back() != '\0') names.push_back('\0');
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        if (!isKept(name)) continue;
        const ssize_t length = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (length < 0) continue;
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t read = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (read < 0) continue;
        value.resize(static_cast<std::size_t>(read));
        attributes.emplace_back(name, value);
    }
    return attributes;
}

mode_t rightsOf(acl_entry_t entry) {
    acl_permset_t permissions = nullptr;
    if (::acl_get_permset(entry, &permissions) != 0) return 0;
    return (::acl_get_perm(permissions, ACL_READ) == 1 ? 4 : 0) |
           (::acl_get_perm(permissions, ACL_WRITE) == 1 ? 2 : 0) |
           (::acl_get_perm(permissions, ACL_EXECUTE) == 1 ? 1 : 0);
}

// What the owning group itself may: with named entries the mode's group bits
// hold the ACL's mask instead, which is what the widest named entry may.
mode_t owningGroupRights(acl_t acl, mode_t mode) {
    mode_t group = (mode >> 3) & 07;
    mode_t mask = 07;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (::acl_get_tag_type(entry, &tag) != 0) continue;
        if (tag == ACL_GROUP_OBJ) group = rightsOf(entry);
        if (tag == ACL_MASK) mask = rightsOf(entry);
    }
    return group & mask;
}

}  // namespace

FileAttributes::FileAttributes(const std::string& path, const struct stat& info)
    : info_(info), attributes_(attributesOf(path)) {
    if (acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS)) acl_.reset(acl, ::acl_free);
}

void FileAttributes::giveOwner(int fd) {
    // A user who may not give the file its owner may still give it a group of theirs.
    if (::fchown(fd, info_.st_uid, info_.st_gid) != 0) {
        [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), info_.st_gid);
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    ownerKept_ = now.st_uid == info_.st_uid;
    groupKept_ = now.st_gid == info_.st_gid;
}

// The earlier mode, less what would now be given to someone else: a set-user-id
// bit would run as the user who saves, and the group's rights would go to that
// user's group, which gets no more than others had. Without the ACL the group
// bits say what the owning group itself could do.
mode_t FileAttributes::keptMode(bool aclKept) const {
    mode_t mode = info_.st_mode & 07777;
    if (!ownerKept_) mode &= ~S_ISUID;
    if (aclKept) return mode;
    mode_t group =
        acl_ ? owningGroupRights(static_cast<acl_t>(acl_.get()), mode) : (mode >> 3) & 07;
    if (!groupKept_) {
        group &= mode & 07;
        mode &= ~S_ISGID;
    }
    return (mode & ~mode_t{070}) | (group << 3);
}

// True when the earlier ACL went over whole.
bool FileAttributes::giveAcl(int fd) const {
    if (!acl_) return false;
    if (groupKept_ && ::acl_set_fd(fd, static_cast<acl_t>(acl_.get())) == 0) return true;
    // A new file may have taken named entries from the folder's default ACL.
    if (acl_t plain = ::acl_from_mode(keptMode(false))) {
        [[maybe_unused]] const int set = ::acl_set_fd(fd, plain);
        ::acl_free(plain);
    }
    return false;
}

int FileAttributes::giveRights(int fd) const {
    for (const auto& [name, value] : attributes_) {
        const bool given = ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0;
        // Only the system decides which security attributes a user may set.
        if (!given && name.rfind("user.", 0) == 0) return errno;
    }
    const mode_t mode = keptMode(giveAcl(fd));
    if (::fchmod(fd, mode) == 0) return 0;
    // Some file systems (FAT, say) give every file the mode of their mount and
    // refuse another: what matters is that the new file may do no more.
    const int error = errno;
    struct stat now {};
    return ::fstat(fd, &now) == 0 && (now.st_mode & 07777 & ~mode) == 0 ? 0 : error;
}

}  // namespace tsl
