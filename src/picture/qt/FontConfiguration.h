#pragma once

// fontconfig's configuration for one run of the renderer, set up before Qt
// starts and asks for it.

#include "FontCoverage.h"

#include <vector>

struct _FcConfig; // fontconfig's FcConfig

namespace pluvane {

enum class FontSet {
    FontconfigsOwn, // left to fontconfig's own start (an unusual configuration)
    System,         // every font the system's configuration names
    JapaneseFaces,  // IPA's faces and the user's own fonts, with every rule
};

// The system's fontconfig configuration (FONTCONFIG_FILE honoured) as read
// from its files, not yet in use. Reading takes a few milliseconds and
// touches nothing the process shares, so a program may read it on another
// thread while it starts Qt (whose start opens no font).
class SystemFontConfiguration {
public:
    // None where fontconfig's own start would mend the configuration (no
    // configuration file, or one without a font or cache folder).
    static SystemFontConfiguration read();

    SystemFontConfiguration(SystemFontConfiguration&& other) noexcept;
    SystemFontConfiguration& operator=(SystemFontConfiguration&& other) noexcept;
    ~SystemFontConfiguration();

    _FcConfig* get() const { return m_config; }

private:
    explicit SystemFontConfiguration(_FcConfig* config) : m_config(config) {}
    _FcConfig* m_config = nullptr;
};

// Makes `system` the process's fontconfig configuration. fontconfig's own
// start also reads every configuration file the system merely has available,
// for their descriptions, which nothing here shows; loading it here skips
// that, and the fonts and rules are the same.
//
// When every text `drawn` is in IPA's faces (or the Windows faces drawn with
// them), no rule puts another family before them and their fonts hold every
// character drawn, only IPA's folders and the user's own font folders are
// scanned instead of every font on the system: Qt then lists a handful of
// fonts rather than hundreds, and draws the same glyphs, because a text whose
// face holds all its characters never reaches for another font.
FontSet setUpFontconfig(SystemFontConfiguration system, const std::vector<FaceText>& drawn);

inline FontSet setUpFontconfig(const std::vector<FaceText>& drawn)
{
    return setUpFontconfig(SystemFontConfiguration::read(), drawn);
}

} // namespace pluvane
