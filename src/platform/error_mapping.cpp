/*
 * Maps errno values, many to one, onto the program's error numbers. Only ENOENT looks at
 * directoryMissing.
 */
#include "platform/error_mapping.h"

#include <cerrno>

namespace netloom {

ErrorNumber errorNumberForErrno(int errnoValue, bool directoryMissing) {
  switch (errnoValue) {
    case ENOENT:
      return directoryMissing ? ErrorNumber::PathNotFound : ErrorNumber::FileNotFound;
    // Part of the path is not a directory, which is a path error whatever directoryMissing says.
    case ENOTDIR:
      return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ErrorNumber::PathFileAccess;
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      return ErrorNumber::PermissionDenied;
    case EMFILE:
    case ENFILE:
      return ErrorNumber::TooManyFiles;
    case ENXIO:
    case ENODEV:
      return ErrorNumber::DeviceUnavailable;
    case EIO:
      return ErrorNumber::DeviceIo;
    case EXDEV:
      return ErrorNumber::RenameAcrossDisks;
    case ENOMEM:
      return ErrorNumber::OutOfMemory;
    case ENAMETOOLONG:
      return ErrorNumber::BadFileName;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // beyond the file-size limit: no room for the file either
      return ErrorNumber::DiskFull;
    // Values without a case of their own, such as ELOOP or EINVAL, are reported as a path/file
    // access error.
    default:
      return ErrorNumber::PathFileAccess;
  }
}

}  // namespace netloom
