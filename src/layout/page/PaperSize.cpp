#include "PaperSize.h"

namespace pluvane {

namespace {

struct NamedPaper {
    std::string_view name;
    PaperSize size;
};

// ISO A, JIS B (not ISO B: B4 is 257 x 364 mm in Japan), the US Letter
// sheet of 8.5 x 11 inches, and the Japanese postcard.
constexpr NamedPaper papers[] = {
    { "a3", { 2970, 4200 } },
    { "a4", { 2100, 2970 } },
    { "a5", { 1480, 2100 } },
    { "b4", { 2570, 3640 } },
    { "b5", { 1820, 2570 } },
    { "letter", { 2159, 2794 } },
    { "hagaki", { 1000, 1480 } },
};

} // namespace

std::optional<PaperSize> namedPaperSize(std::string_view name)
{
    for (const NamedPaper& paper : papers)
        if (paper.name == name)
            return paper.size;
    return std::nullopt;
}

} // namespace pluvane
