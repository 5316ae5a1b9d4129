#ifndef NETLOOM_BASE_ERROR_NUMBERS_H_
#define NETLOOM_BASE_ERROR_NUMBERS_H_

namespace netloom {

/// The numbers of the error report; fixed, never reused.
enum class ErrorNumber : int {
  IllegalCall = 5,       // bad position, length or column
  OutOfMemory = 7,       // memory exhausted
  OutOfTextSpace = 14,   // reserved: texts live in the C++ heap (7)
  TextTooLong = 15,      // a text beyond MaxTextLength
  InternalFile = 51,     // the file system rejects a request as invalid
  BadFileNumber = 52,    // read from a reader that is not open
  FileNotFound = 53,     // no such file
  FileAlreadyOpen = 55,  // the reader is taken
  DeviceIo = 57,         // device input/output error
  FileExists = 58,       // a file that is only ever written new is there
  DiskFull = 61,         // a write stored fewer bytes than asked
  InputPastEnd = 62,     // a line read when none is left
  BadFileName = 64,      // empty name, or '*' or '?' in it
  TooManyFiles = 67,     // too many open files
  DeviceUnavailable = 68,
  PermissionDenied = 70,   // write-protected, in use, locked
  DiskNotReady = 71,       // reserved: no Linux refusal means this
  DiskMedia = 72,          // reserved: media faults reach us as EIO (57)
  RenameAcrossDisks = 74,  // the new file cannot be renamed over the target
  PathFileAccess = 75,     // access denied and every other refusal
  PathNotFound = 76,       // a directory on the path is missing
};

/// The step that failed, shown after "pgm-ctr:" in the error report.
enum class Location : int {
  FindText = 1,
  LeftPart = 2,
  RightPart = 3,
  TextFrom = 4,
  MidText = 5,
  AppendText = 7,
  MoveToColumn = 8,
  OpenInput = 10,
  ReadLine = 11,
  AtEndOfFile = 12,
  NodeNumberField = 13,
  OpenOutput = 20,
  WriteLine = 21,
  CloseOutput = 22,
  RegionField = 30,
  RegionNameField = 31,
  NetField = 32,
  Memory = 90,
};

}  // namespace netloom

#endif  // NETLOOM_BASE_ERROR_NUMBERS_H_
