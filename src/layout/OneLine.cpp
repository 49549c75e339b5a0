/*
 * Rewrites text byte by byte into one printable line: printable ASCII passes, C0 controls and DEL
 * become short escapes or \xNN, each well-formed UTF-8 sequence is copied whole unless it encodes
 * U+0080..U+009F, and a byte that starts no well-formed sequence is written alone as \xNN so the
 * scan resumes at the very next byte.
 */
#include "OneLine.h"

#include <cstdint>

namespace pluvane {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

std::string hexByte(std::uint8_t b)
{
    // High nibble, then low, in lower case: 0x9B gives \x9b.
    return std::string("\\x") + hexDigits[b >> 4] + hexDigits[b & 0xF];
}

std::string escapedControl(std::uint8_t c)
{
    switch (c) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case 0x1B:
        return "\\e";
    default:
        return hexByte(c);
    }
}

// The length of the well-formed UTF-8 sequence at `i`, 0 when there is none.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = at(i);
    std::size_t n = 0;
    std::uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // The second byte's range narrows for E0, ED, F0 and F4, refusing overlong forms,
        // surrogates and code points past U+10FFFF: E0 80 80 returns 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // The length is checked before any continuation byte is read, so a sequence cut off at the end
    // of the view is never read past.
    if (i + n > s.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return n;
}

} // namespace

std::string oneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += escapedControl(c);
            ++i;
        } else if (c < 0x80) {
            out += text[i];
            ++i;
        } else if (const std::size_t n = utf8Length(text, i); n == 0) {
            out += hexByte(c);
            ++i;
        } else if (n == 2 && c == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0) {
            // U+0080..U+009F, the C1 controls (CSI among them).
            out += std::string("\\u00") + hexDigits[static_cast<std::uint8_t>(text[i + 1]) >> 4]
                + hexDigits[static_cast<std::uint8_t>(text[i + 1]) & 0xF];
            i += 2;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace pluvane
