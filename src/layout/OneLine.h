#pragma once

#include <string>
#include <string_view>

namespace pluvane {

// A message as one safe line for a terminal or a message box: control
// characters (C0, DEL and the C1 range) become escapes such as \n, \t, \e
// and \u009b, and bytes that are not UTF-8 become \xNN, so a file name or a
// value can neither split the line nor send a terminal a command. Everything
// else, Japanese text included, stays as it is.
std::string oneLine(std::string_view text);

} // namespace pluvane
