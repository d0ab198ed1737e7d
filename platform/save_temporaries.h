#pragma once

#include <sys/types.h>

#include <string>

namespace tsl {

// The temporary files a save writes beside its target before renaming one of
// them over it. Each save of a target draws from a few short hidden names,
// the same for every save of that target, so that the target's name may be as
// long as the system allows and leftovers are found without listing the
// folder. A temporary is in use while a lock is held on it: that mark holds
// across PID namespaces and machines sharing the folder, and goes with the
// process that held it, however it ended.

// Removes the temporaries of `target` that no save holds any more.
void removeStaleTemporaries(const std::string& target);

// A new, empty temporary beside `target`, created with `mode` and marked in
// use, and its name; -1 with errno set when the folder takes none.
int createNamedTemporary(const std::string& target, mode_t mode, std::string& name);

// Marks the file at `fd`, one without a name yet, in use; false when someone
// else holds it.
bool markInUse(int fd);

// Gives the file without a name at `fd`, marked in use, a temporary name
// beside `target`; 0, or the errno of the failure.
int nameTemporary(int fd, const std::string& target, std::string& name);

// Gives the file without a name at `fd` the name `name`; false with errno set.
bool linkUnnamed(int fd, const std::string& name);

}  // namespace tsl
