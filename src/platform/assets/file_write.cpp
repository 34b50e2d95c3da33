#include "platform/assets/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace eg {

namespace {

// Small writes gather here; a log written line by line costs a system call per 64 KB.
constexpr std::size_t kBufferBytes = 64u << 10;

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

std::string outputFileProblem(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};   // a new file (or one the open will explain)
  if (S_ISREG(st.st_mode)) return {};
  return std::string("is ") + kindOf(st.st_mode) + ", not a regular file";
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::fail(const std::string& what) {
  if (error_.empty()) error_ = file_.string() + ": " + what;
  return false;
}

bool OutputFile::open(const std::filesystem::path& file) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  file_ = file;
  error_.clear();
  buffer_.clear();
  written_ = 0;
  if (file.empty()) return fail("no file name");
  // Refused before opening: opening a FIFO for writing waits for a reader, and emptying a
  // device is not ours to do.
  if (std::string why = outputFileProblem(file); !why.empty()) return fail(why);
  // Non-blocking, in case a FIFO took the name meanwhile; fstat below refuses it then.
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) return fail(std::string("cannot open for writing: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return fail(std::string("is ") + kindOf(st.st_mode) + ", not a regular file");
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) return fail("not open");
  if (!ok()) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBufferBytes || flush();
}

bool OutputFile::flush() {
  if (fd_ < 0) return fail("not open");
  if (!ok()) return false;
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      buffer_.clear();
      return fail(std::string("cannot write: ") + (n < 0 ? std::strerror(errno) : "no progress"));
    }
    done += std::size_t(n);
    written_ += uint64_t(n);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::writeAt(uint64_t offset, std::string_view bytes) {
  if (!flush()) return false;
  if (offset + bytes.size() > written_) return fail("cannot write past the end");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(std::string("cannot write: ") + (n < 0 ? std::strerror(errno) : "no progress"));
    done += std::size_t(n);
  }
  return true;
}

bool OutputFile::close() {
  if (fd_ < 0) return fail("not open");
  flush();
  if (::close(fd_) != 0 && ok()) fail(std::string("cannot finish writing: ") + std::strerror(errno));
  fd_ = -1;
  return ok();
}

bool writeOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  OutputFile out;
  if (!out.open(file)) {
    error = out.error();
    return false;
  }
  if (out.write(bytes) && out.close()) return true;
  out.close();
  error = out.error();
  // Half a file would pass for a whole one: none is better.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return false;
}

void reportFileSizeLimitAsWriteError() {
#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace eg
