#ifndef KELO_UTIL_ATOMICFILE_H
#define KELO_UTIL_ATOMICFILE_H

#include <cstddef>
#include <string>

namespace kelo {
namespace util {

// Writing a file a user owns so that it holds either its earlier content or all of the new
// content, whatever happens on the way (disk full, a file-size limit, a killed process).
// The content goes to a new temporary file beside the target (".NAME.XXXXXX" in the
// target's folder), is flushed to disk and then renamed over the target; on failure only
// that temporary file is removed. A process killed on the way may leave it behind, never a
// damaged target.
//
// - A target that is a symbolic link is followed: the file it leads to is replaced and
//   the link stays. A link whose file does not exist yet gets that file.
// - A new file gets the mode a plain create would give it (0666 less the umask); a
//   replaced file keeps its mode. Hard links of the replaced file keep the old content.
// - A target that exists and is neither a regular file nor a folder (a device such as
//   /dev/null or /dev/stdout, a FIFO) holds no content to keep: it is written directly.
//
// Free functions without state of their own; safe for concurrent use on different targets.

// false with a German text in error (what failed and the system's reason) when the
// content could not be written; the target is then as it was.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error);

// For tests only: a function called after every piece written to the temporary file, with
// the bytes written so far (a test may end the process there). Null: none. Not for use
// while another thread writes.
using AtomicWriteHook = void (*)(std::size_t written);
void setAtomicWriteHook(AtomicWriteHook hook);

}  // namespace util
}  // namespace kelo

#endif
