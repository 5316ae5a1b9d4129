/*
 * Turns an error number into the words of the report, and adds the directory searched when a file
 * was not found. errorWords looks the number up in a constant table and puts the file name into
 * the wording. errorPlace gives only a suffix, made to be appended to that result, and is empty
 * when there is nothing to add. Neither function keeps any state, so they can be called in either
 * order.
 */
#include "base/error_words.h"

namespace netloom {

namespace {

// A new row must have "{}" in withFile: errorWords replaces it without testing that it was found,
// and std::string::replace throws std::out_of_range when it is not.
struct Words {
  ErrorNumber number;
  const char* withFile;  // "{}" stands for the file
  // Used when the file name is empty, so it must read as a full sentence without one.
  const char* withoutFile;
};

// Every number the program can produce. The manual page lists the same.
constexpr Words Table[] = {
    {ErrorNumber::IllegalCall, "Malformed line in {}: a field is missing or too long",
     "Malformed line: a field is missing or too long"},
    {ErrorNumber::OutOfMemory, "Out of memory while reading {}", "Out of memory"},
    {ErrorNumber::OutOfTextSpace, "Out of text space while reading {}", "Out of text space"},
    {ErrorNumber::TextTooLong, "A line of {} is longer than 32,750 characters",
     "A line or route statement is longer than 32,750 characters"},
    {ErrorNumber::InternalFile, "Internal error: the file system refused a request for {}",
     "Internal error: the file system refused a request"},
    {ErrorNumber::BadFileNumber, "Internal error: {} is read or written while not open",
     "Internal error: a file is read or written while not open"},
    {ErrorNumber::FileNotFound, "File not found: {}", "File not found"},
    {ErrorNumber::FileAlreadyOpen, "Internal error: {} is opened twice",
     "Internal error: a file is opened twice"},
    {ErrorNumber::DeviceIo, "Input/output error on {}", "Input/output error"},
    {ErrorNumber::FileExists, "{} is there already: a new template never replaces a file",
     "The file is there already: a new template never replaces a file"},
    {ErrorNumber::DiskFull, "Disk full while writing {}", "Disk full"},
    {ErrorNumber::InputPastEnd, "{} ends before the line that was expected (empty?)",
     "A file ends before the line that was expected (empty?)"},
    {ErrorNumber::BadFileName, "Bad file name (empty, too long, or with * or ?): {}",
     "Bad file name (empty, too long, or with * or ?)"},
    {ErrorNumber::TooManyFiles, "Too many open files, opening {}", "Too many open files"},
    {ErrorNumber::DeviceUnavailable, "Device not available: {}", "Device not available"},
    {ErrorNumber::PermissionDenied,
     "Refused: {} is in use, on a read-only medium, or an input of this run",
     "Refused: a file is in use, on a read-only medium, or an input of this run"},
    {ErrorNumber::DiskNotReady, "Disk not ready: {}", "Disk not ready"},
    {ErrorNumber::DiskMedia, "Disk media error: {}", "Disk media error"},
    {ErrorNumber::RenameAcrossDisks,
     "Cannot rename the new file over {}: another file system (a bind mount or an overlay)",
     "Cannot rename across file systems (a bind mount or an overlay)"},
    {ErrorNumber::PathFileAccess, "Access denied (or not a plain file): {}", "Access denied"},
    {ErrorNumber::PathNotFound, "Path not found: {}", "Path not found"},
};

}  // namespace

// Searches from the top and takes the first row with the number, so a second row for the same
// number would never be used.
std::string errorWords(ErrorNumber number, std::string_view file) {
  for (const Words& words : Table) {
    if (words.number != number) continue;
    if (file.empty()) return words.withoutFile;
    std::string text = words.withFile;
    // Replaces the first "{}" only, once, so a file name that itself contains "{}" is shown as it
    // is.
    text.replace(text.find("{}"), 2, file);
    return text;
  }
  // A number without a row still gets a text, its bare value: 99 would give "Error 99".
  return "Error " + std::to_string(static_cast<int>(number));
}

std::string errorPlace(ErrorNumber number, std::string_view file, std::string_view directory) {
  // Either slash counts as a directory part, so "sub\NETLOOM.CFG" is not bare and gets no place.
  bool bare = !file.empty() && file.find_first_of("/\\") == std::string_view::npos;
  if (number != ErrorNumber::FileNotFound || !bare || directory.empty()) return {};
  // The leading blank lets the caller append this directly to errorWords' text.
  return " in " + std::string(directory);
}

}  // namespace netloom
