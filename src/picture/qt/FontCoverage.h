#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pluvane {

// A face and the characters a picture draws in it.
struct FaceText {
    std::u16string face;
    std::u16string text;
};

// What the installed fonts make of a picture's text.
struct FontCoverage {
    // The text is drawn, but not all of it in the face asked for: one line
    // each, naming the face, what stands in, and the package to install
    // where there is one.
    std::vector<std::string> warnings;
    // Characters no installed font has, which would be empty boxes: the face
    // and the reason, naming the characters and the package to install.
    std::optional<std::pair<std::string, std::string>> missing;
};

// The Debian package of the gothic faces the program draws by default.
inline constexpr const char* japaneseFontPackage = "fonts-ipafont-gothic";

// Looks up each face as the player will draw it (with the substitutes of
// registerFontSubstitutes, Fonts.h) and each character of its text in that
// font, then, for what it lacks, in every installed font (fontconfig).
// Needs a QGuiApplication.
FontCoverage fontCoverage(const std::vector<FaceText>& texts);

} // namespace pluvane
