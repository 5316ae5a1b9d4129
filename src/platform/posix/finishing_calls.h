#ifndef NETLOOM_PLATFORM_POSIX_FINISHING_CALLS_H_
#define NETLOOM_PLATFORM_POSIX_FINISHING_CALLS_H_

#include <stdio.h>
#include <unistd.h>

namespace netloom {

/// The calls that put the routing file's content on disk and in place:
/// the ones a disk or a network file system fails at the end, after every
/// write went well. The real ones unless a test hands in failing ones.
struct FinishingCalls {
  int (*fsync)(int fd) = ::fsync;
  int (*close)(int fd) = ::close;
  int (*rename)(const char* from, const char* to) = ::rename;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_FINISHING_CALLS_H_
