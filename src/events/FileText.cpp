/*
 * Turns an events file into text. It reads the bytes under a size cap, finds where they stop being
 * well-formed UTF-8, maps a byte offset to its line for messages, and converts CP932 to UTF-8
 * through iconv. The deleters close the file and the converter on every path, thrown errors
 * included.
 */
#include "FileText.h"

#include "EventFileError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <memory>

namespace pluvane::events {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

[[noreturn]] void notText(const std::string& file, std::string_view bytes, std::size_t offset)
{
    throw EEventFileError(file, lineOfOffset(bytes, offset), "the text is neither UTF-8 nor CP932 (Shift_JIS)");
}

} // namespace

std::string readEventFile(const std::string& file)
{
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f)
        throw EEventFileError(file, 0, "cannot be read", std::strerror(errno));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        bytes.append(buffer, n);
        // Checked after each append, so at most one buffer past the cap is read before the file is
        // refused; a file of exactly maxEventFileBytes passes.
        if (bytes.size() > maxEventFileBytes)
            throw EEventFileError(file, 0, "is larger than 64 MB");
        // A short read means end of file or an error; the ferror check below tells them apart.
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(f.get()))
        throw EEventFileError(file, 0, "cannot be read", std::strerror(errno));
    return bytes;
}

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

std::size_t firstNonUtf8(std::string_view bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    // The lead byte fixes the length and the allowed range of the second byte; C0, C1, F5 and
    // above, and stray continuation bytes are refused. The offset returned is the lead byte's, so
    // a lone C3 at the end fails at its own index.
    while (i < n) {
        const unsigned char c = b[i];
        if (c == 0)
            return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // no overlong forms
            if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F; // nothing past U+10FFFF
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        if (b[i + 1] < low || b[i + 1] > high)
            return i;
        for (std::size_t k = 2; k < length; ++k)
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return i;
        i += length;
    }
    return std::string_view::npos;
}

int lineOfOffset(std::string_view bytes, std::size_t offset)
{
    int line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ++line;
    return line;
}

std::string utf8FromCp932(const std::string& file, std::string_view bytes)
{
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw EEventFileError(file, 0, "cannot be read", "the C library has no CP932 converter");
    const std::unique_ptr<void, IconvCloser> owner(cd);
    // A half-width katakana is one byte in CP932 and three in UTF-8.
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    if (iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        notText(file, bytes, static_cast<std::size_t>(in - bytes.data()));
    out.resize(out.size() - toLeft);
    // A NUL byte is no text in any encoding.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        notText(file, bytes, nul);
    return out;
}

} // namespace pluvane::events
