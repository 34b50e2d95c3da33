#pragma once
// Files the game writes on request: screenshots, screen captures, input logs, state dumps, audio.
// A FIFO, a device, a folder or a socket is refused instead of blocking for ever or writing
// nowhere, and every failed write (a full disk, a file-size limit) is reported, never passed as
// success. Every writer of such a file goes through here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eg {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();   // closes without a word: call close() to learn whether everything landed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or empties file. False with the reason in error() when it is not a regular file
  // (or a new one) or cannot be opened.
  bool open(const std::filesystem::path& file);
  // Appends (buffered). False once any write failed; later writes do nothing.
  bool write(std::string_view bytes);
  // Hands what is buffered to the system.
  bool flush();
  // Overwrites bytes already written, from offset (a header completed at the end: a WAV's sizes).
  bool writeAt(uint64_t offset, std::string_view bytes);
  // Flushes and closes; false when any write, the flush or the close failed.
  bool close();

  bool isOpen() const { return fd_ >= 0; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }   // "FILE: what went wrong"
  uint64_t bytesWritten() const { return written_ + buffer_.size(); }

 private:
  bool fail(const std::string& what);
  std::filesystem::path file_;
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
  uint64_t written_ = 0;
};

// Writes bytes as the whole of file; false with "FILE: reason" in error.
bool writeOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// The reason file must not be written to ("a FIFO", "a device", ...), or empty when it may: it
// is a regular file or does not exist yet. For refusing an output before a run starts.
std::string outputFileProblem(const std::filesystem::path& file);

// A process that writes files ignores SIGXFSZ, so a file-size limit fails the write (reported)
// instead of killing the game.
void reportFileSizeLimitAsWriteError();

}  // namespace eg
