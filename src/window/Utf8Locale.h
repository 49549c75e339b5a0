#pragma once

namespace pluvane {

// Makes the C library read and write characters as UTF-8 when the
// environment names a locale that cannot hold Japanese (the POSIX locale of a
// container or a service). Qt writes UTF-8 whatever the locale, but Xlib
// converts the window titles it hands to older X clients through the C
// library's locale, and mangles them in any other. Call after the
// application object exists: its constructor sets the locale afresh.
void keepCharactersInUtf8();

} // namespace pluvane
