#pragma once

#include "layout/Errors.h"

#include <string>

namespace pluvane::events {

// A file of events that cannot be read, or a line in it that is not what it
// should be. The message starts with the file's name and, where there is
// one, the line: "events.csv:7: '2027-13-01' is not a date".
class EEventFileError : public PluvaneError {
public:
    EEventFileError(const std::string& file, int line, const std::string& what, std::string reason = {})
        : PluvaneError(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what, std::move(reason))
    {
    }
};

} // namespace pluvane::events
