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
//   /dev/null, a FIFO) holds no content to keep: it is written directly.
// - A path that names one of the process's own descriptors (/dev/stdout, /dev/stderr,
//   /dev/fd/N, /proc/self/fd/N) is written to that descriptor, at its offset, whatever it
//   leads to: a redirected standard output keeps what was written to it before, and the
//   file it leads to is not replaced.
// - An existing target that the process may not write (read-only) is refused, although the
//   rename would need only the folder: its owner protected it.
//
// Free functions without state of their own; safe for concurrent use on different targets.

// false with a German text in error (what failed and the system's reason) when the
// content could not be written; the target is then as it was.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error);

// Whether writeFileAtomically may write the path, as far as can be told without writing: the
// folder is there and writable, an existing target is neither a folder nor read-only, a
// descriptor is open for writing. false with a German text in error (what is wrong, with the
// folder's or the descriptor's name where that is at fault). Changes nothing.
bool checkWritable(const std::string& path, std::string& error);

// The file that writeFileAtomically would write for the path: the end of its symbolic links,
// its folder resolved, whether or not the file exists yet; the path itself for a descriptor
// or when that cannot be told. Two paths of one target give the same text.
std::string writeTarget(const std::string& path);

// The descriptor that the path names of the process's own (1 for /dev/stdout, 2 for
// /dev/stderr, N for /dev/fd/N and /proc/self/fd/N); -1 for any other path.
int ownDescriptor(const std::string& path);

// For tests only: a function called after every piece written to the temporary file, with
// the bytes written so far (a test may end the process there). Null: none. Not for use
// while another thread writes.
using AtomicWriteHook = void (*)(std::size_t written);
void setAtomicWriteHook(AtomicWriteHook hook);

}  // namespace util
}  // namespace kelo

#endif
