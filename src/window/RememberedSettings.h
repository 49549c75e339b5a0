#pragma once

// What the window remembers between runs: every setting of the picture
// except the year and month (which start on the current month), and where
// and as what the last picture was saved. Read and written through QSettings
// in the user's configuration folder (~/.config/pluvane/pluvane.ini).

#include "layout/CalendarSettings.h"
#include "window/controls/CalendarConventionsDialog.h"

#include <QString>

#include <optional>

class QSettings;

namespace pluvane {

struct RememberedSettings {
    std::optional<FontSpec> font; // only once a font was chosen in the dialog
    int xtrack = 10;
    int ytrack = 10;
    int montrack = 20;
    int tukiiti = 1;
    int ptn = 0;
    TColor moncolor = clBlack;
    TColor weekcolor = clBlack;
    TColor linecolor = clBlack;
    CalendarConventions conventions;
    PageChoice page;
    QString saveFolder; // empty: none yet
    QString saveType;   // the file type last chosen; empty: none yet

    bool operator==(const RememberedSettings&) const = default;
};

// The settings of the user's configuration folder.
QSettings* openUserSettings();

// Each value that is missing, of the wrong kind or out of its range keeps its
// first-start default; the others are taken. A file that cannot be read at
// all gives the defaults.
RememberedSettings readRememberedSettings(const QSettings& store);
void writeRememberedSettings(QSettings& store, const RememberedSettings& settings);

} // namespace pluvane
