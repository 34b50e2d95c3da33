/*
 * Fills one table with direct calls to the POSIX file functions and hands it out in two forms: a
 * constant one, and a changeable one that starts as its copy.
 */
#include "platform/store/store_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace eg {

const StoreIo& systemStoreIo() {
  static const StoreIo io{
      [](const char* p, int flags, mode_t mode) { return ::open(p, flags, mode); },
      [](int fd, const void* d, std::size_t n) { return ::write(fd, d, n); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](const char* a, const char* b) { return ::link(a, b); },
      [](const char* a, const char* b) { return ::rename(a, b); },
      [](const char* p) { return ::unlink(p); },
  };
  return io;
}

// Changes made through this reference last until the process ends; assigning systemStoreIo() to it
// puts the real calls back.
StoreIo& storeIo() {
  static StoreIo io = systemStoreIo();
  return io;
}

}  // namespace eg
