#pragma once
// Writing a whole file so that a reader finds either the old contents or the new ones, never a
// part: the bytes go to a temporary file beside the target, every write, the flush to the disk
// and the close are checked, and only then is the temporary renamed over the target; last the
// folder is flushed, so that the rename itself survives a power cut. On any failure before
// the rename the temporary is removed and the target is left as it was.
#include <cstddef>
#include <string>

namespace wm {

// Why `path` cannot take a whole new file: it exists and is not a regular file (a folder, a
// device, a pipe), which a rename would replace. Empty when it is absent or a regular file
// (a link to a regular file is followed).
std::string ReplaceProblem(const std::string& path);

// False, with the reason in `why`, when the file could not be written in full.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* why = nullptr);

}  // namespace wm
