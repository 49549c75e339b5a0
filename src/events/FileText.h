#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pluvane::events {

// The largest events file read; a larger one is refused rather than filling
// the memory.
inline constexpr std::size_t maxEventFileBytes = 64 * 1024 * 1024;

// The bytes of a file. Throws EEventFileError when it cannot be read or is
// larger than maxEventFileBytes.
std::string readEventFile(const std::string& file);

// The bytes after a UTF-8 byte order mark, if there is one.
std::string_view withoutByteOrderMark(std::string_view bytes);

// Where the bytes stop being UTF-8 text (a NUL byte counts as not text), or
// npos when they are UTF-8 throughout.
std::size_t firstNonUtf8(std::string_view bytes);

// The line (from 1) that holds the byte at `offset`.
int lineOfOffset(std::string_view bytes, std::size_t offset);

// Shift_JIS bytes as Windows writes them (code page 932) turned into UTF-8.
// Throws EEventFileError naming the line of the first byte that is not
// CP932 text.
std::string utf8FromCp932(const std::string& file, std::string_view bytes);

} // namespace pluvane::events
