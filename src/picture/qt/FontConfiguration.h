#pragma once

// fontconfig's configuration for one run of the renderer, set up before Qt
// starts and asks for it.

#include "FontCoverage.h"

#include <vector>

namespace pluvane {

enum class FontSet {
    FontconfigsOwn, // left to fontconfig's own start (an unusual configuration)
    System,         // every font the system's configuration names
    JapaneseFaces,  // IPA's faces and the user's own fonts, with every rule
};

// Loads the system's fontconfig configuration (FONTCONFIG_FILE honoured) as
// the process's own. fontconfig's own start also reads every configuration
// file the system merely has available, for their descriptions, which
// nothing here shows; loading it here skips that, and the fonts and rules are
// the same.
//
// When every text `drawn` is in IPA's faces (or the Windows faces drawn with
// them), no rule puts another family before them and their fonts hold every
// character drawn, only IPA's folders and the user's own font folders are
// scanned instead of every font on the system: Qt then lists a handful of
// fonts rather than hundreds, and draws the same glyphs, because a text whose
// face holds all its characters never reaches for another font.
FontSet setUpFontconfig(const std::vector<FaceText>& drawn);

} // namespace pluvane
