/*
 * Switches the C library's character handling to UTF-8 whenever its codeset is another.
 */
#include "Utf8Locale.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace pluvane {

void keepCharactersInUtf8()
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace pluvane
