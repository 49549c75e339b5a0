/*
 * Collects the text a recorded picture draws, grouped by font face, and checks that the installed
 * fonts can draw it. pictureTextsByFace reads the picture's bytes back into records for
 * textsByFace; checkPictureFonts hands that grouping to fontCoverage and throws for a missing
 * face.
 */
#include "FontCheck.h"

#include "layout/Errors.h"
#include "picture/emf/EmfReader.h"
#include "picture/qt/FontCoverage.h"

#include <map>
#include <variant>

namespace pluvane {

namespace {

// Follows the recording's fonts: each text goes with the face selected when
// it is drawn.
std::vector<FaceText> textsByFace(const EmfDocument& document)
{
    std::map<std::uint32_t, std::u16string> faceOfObject;
    std::map<std::u16string, std::u16string> textOfFace;
    // Empty until a font is selected, so text drawn before any selection is grouped under the
    // empty face name.
    std::u16string current;
    for (const EmfRecord& r : document.records) {
        if (const auto* f = std::get_if<EmfCreateFont>(&r))
            faceOfObject[f->index] = f->font.faceName;
        else if (const auto* s = std::get_if<EmfSelectObject>(&r)) {
            // Selecting an index never created here, such as a stock object, leaves the current
            // face unchanged.
            if (const auto found = faceOfObject.find(s->index); found != faceOfObject.end())
                current = found->second;
        } else if (const auto* t = std::get_if<EmfExtTextOut>(&r))
            textOfFace[current] += t->text;
    }
    std::vector<FaceText> out;
    // One entry per face, in the map's face-name order.
    for (const auto& [face, text] : textOfFace)
        out.push_back({ face, text });
    return out;
}

} // namespace

std::vector<FaceText> pictureTextsByFace(const Picture& picture)
{
    // A null picture fails the same way as bytes that do not read back as a recording.
    const auto document = picture.isNull() ? std::nullopt : readEmf(picture.bytes());
    if (!document)
        throw EInvalidGraphic();
    return textsByFace(*document);
}

std::vector<std::string> checkPictureFonts(const Picture& picture)
{
    FontCoverage coverage = fontCoverage(pictureTextsByFace(picture));
    if (coverage.missing)
        throw EFontNotFound(coverage.missing->first, coverage.missing->second);
    return coverage.warnings;
}

} // namespace pluvane
