/*
 * Loads a whole file into a string, checking type and size on the open descriptor, so the file
 * checked is the file read. The size from fstat only sets the first buffer; reading continues to
 * end of file or the limit. Failure leaves the text empty.
 */
#include "platform/assets/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eg {

bool readRegularFile(const std::filesystem::path& file, std::string& out, std::string& error, std::size_t maxBytes) {
  out.clear();
  // Non-blocking, so opening a FIFO returns at once; fstat then refuses it.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // readJsonFile compares against the exact text "no such file", so the two must change
    // together.
    error = errno == ENOENT ? "no such file" : std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) error = std::string("cannot read the file: ") + std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) { error = "not a regular file"; ok = false; }
  else if (std::size_t(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes >> 20) + " MB";
    ok = false;
  }
  if (ok) {
    out.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    // Read to the limit even if the file grows meanwhile, and no further.
    for (;;) {
      if (got == out.size()) {
        if (out.size() >= maxBytes) break;
        // Growing before the read keeps its length above zero, so n == 0 means end of file. The
        // extra byte past maxBytes exposes a file that outgrew the limit.
        out.resize(std::min(maxBytes + 1, out.size() + 4096));
      }
      ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) { error = std::string("cannot read the file: ") + std::strerror(errno); ok = false; break; }
      if (n == 0) break;
      got += std::size_t(n);
    }
    out.resize(got);
    if (ok && got > maxBytes) { error = "larger than " + std::to_string(maxBytes >> 20) + " MB"; ok = false; }
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

}  // namespace eg
