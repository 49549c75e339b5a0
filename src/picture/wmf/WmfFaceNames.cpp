/*
 * Finds the ASCII name the face table gives a Japanese face name. The UTF-16 name is encoded as
 * UTF-8, because that is how the table holds its Japanese names, and then compared with each
 * entry. The result is empty when no entry matches.
 */
#include "WmfFaceNames.h"

#include "layout/JapaneseFaces.h"
#include "picture/binary/Utf16.h"

namespace pluvane {

namespace {

// The UTF-8 form of a UTF-16 name, as the face table holds its names.
std::string utf8Of(std::u16string_view text)
{
    std::string out;
    for (const Utf16Character& c : utf16Characters(text)) {
        const char32_t code = c.code;
        // This is standard UTF-8 by range: one byte below 0x80, two below 0x800, three below
        // 0x10000, and four above. For example, U+3042 gives 0xE0|3, 0x80|0x01 and 0x80|0x02, that
        // is E3 81 82.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

} // namespace

std::optional<std::string> wellKnownAsciiFaceName(std::u16string_view face)
{
    const std::string name = utf8Of(face);
    // The comparison is byte for byte and the first matching entry wins, so a duplicated Japanese
    // name always maps to the earlier ASCII name.
    for (const JapaneseFace& known : japaneseFaces())
        if (name == known.japanese)
            return std::string(known.ascii);
    return std::nullopt;
}

} // namespace pluvane
