#pragma once
// The file-system calls the preference store makes, in one table, so a test can make any one of
// them fail (ENOSPC, EIO) and check that nothing is lost and every failure is reported.
#include <sys/types.h>

#include <cstddef>

namespace eg {

struct StoreIo {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*link)(const char* from, const char* to);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The system's calls unless a test swapped some.
StoreIo& storeIo();
const StoreIo& systemStoreIo();

}  // namespace eg
