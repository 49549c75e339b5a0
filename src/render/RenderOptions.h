#pragma once

#include "layout/CalendarSettings.h"
#include "layout/page/PageSettings.h"
#include "picture/qt/ScreenMetrics.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pluvane {

// A bad command line; main prints the message and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RenderOptions {
    CalendarSettings settings;           // year and month are those of the first month
    std::vector<int> years;              // in order, each once
    std::vector<int> months;             // in order, each once
    std::optional<ScreenMetrics> screen; // the primary screen when not given
    std::string output;                  // may hold %Y and %m
    int pngScale = 1;
    bool transparent = false;
    bool info = false;
    bool quiet = false;
    bool help = false;
    // --list-holidays: the first and last year whose days off are printed
    // instead of drawing anything.
    std::optional<std::pair<int, int>> holidayYears;
    std::optional<std::pair<int, int>> almanacYears;

    // --page: a sheet to print instead of a picture of its own size, with
    // the other page options in it; its PNG is made at `dpi`.
    std::optional<PageSettings> page;
    int dpi = 300;

    // While the line is read: the page options as given, and the options
    // that mean something only with --page, as written.
    PageSettings pageDraft;
    std::vector<std::string> pageOnlyOptions;
    bool fontHeightGiven = false;
    bool scaleGiven = false;

    std::vector<std::string> eventFiles; // --events, in the order given
    std::optional<std::string> timeZone; // --timezone; the environment's when not given
    bool listEvents = false;
};

// The words --cell-text takes, in drawing order.
struct CellTextWord {
    const char* word;
    CellTextKind kind;
};
inline constexpr CellTextWord cellTextWords[]
    = { { "holiday", CellTextKind::Holiday }, { "sekki", CellTextKind::Sekki }, { "rokuyo", CellTextKind::Rokuyo },
          { "lunar", CellTextKind::Lunar }, { "moon", CellTextKind::Moon } };

// Reads the arguments after the program name. `today` supplies the default
// year and month. Throws UsageError with a one-line message, also for a
// batch whose files cannot be named apart (see renderJobs in RenderBatch.h).
RenderOptions parseRenderOptions(const std::vector<std::string>& args, int todayYear, int todayMonth);

// The --help text: the synopsis, what the program does, and every option.
std::string renderUsage();

} // namespace pluvane
