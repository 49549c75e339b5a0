#pragma once

#include <span>

namespace pluvane {

// The Windows Japanese faces a calendar may be set in, by the names Japanese
// Windows shows (UTF-8; full-width letters and half-width katakana included)
// and by the ASCII names Windows gives them, with the kind of face each is.
// The one table behind the faces drawn here and the names Windows metafiles
// carry.
enum class JapaneseFaceKind { ProportionalGothic, Gothic, ProportionalMincho, Mincho };
struct JapaneseFace {
    const char* japanese;
    const char* ascii;
    JapaneseFaceKind kind;
};
std::span<const JapaneseFace> japaneseFaces();

} // namespace pluvane
