#pragma once

// Before a picture is shown or saved: can the installed fonts draw its text?

#include "Picture.h"
#include "picture/qt/FontCoverage.h"

#include <string>
#include <vector>

namespace pluvane {

// Every face the picture's text is recorded in, with the text drawn in it.
// Throws EInvalidGraphic for a picture that is not a recording.
std::vector<FaceText> pictureTextsByFace(const Picture& picture);

// Looks up every face the picture's text is recorded in, with the characters
// drawn in it (FontCoverage.h). Returns a warning line for each face that
// other fonts stand in for; throws EFontNotFound, naming the characters and
// the package to install, when no installed font has some of them, as they
// would be drawn as empty boxes. Needs a QGuiApplication.
std::vector<std::string> checkPictureFonts(const Picture& picture);

} // namespace pluvane
