#pragma once

#include "events/EventSpan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pluvane::events {

// The all-day events of a CSV file (RFC 4180 quoting), one a row:
// "date,text" or "start,end,text" with the end included. Dates are
// YYYY-MM-DD or YYYY/M/D. A first row without a digit in its first field is
// a header; empty rows are skipped. The bytes are UTF-8, with or without a
// byte order mark, or else CP932. Throws EEventFileError naming `file` and
// the row's line.
std::vector<EventSpan> csvEventSpans(const std::string& file, std::string_view bytes);

// A date written YYYY-MM-DD or YYYY/M/D (one or two digits for the month and
// the day), none when it is not a valid date so written.
std::optional<std::chrono::sys_days> parseCsvDate(std::string_view text);

} // namespace pluvane::events
