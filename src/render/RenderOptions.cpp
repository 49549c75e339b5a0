/*
 * Reads the render command line into a RenderOptions and checks it. A table of option rules gives
 * each option its names, its --help line and a capture-free function that parses its value into
 * the options. Qt's QCommandLineParser recognises the options. parseRenderOptions then walks the
 * raw arguments alongside what the parser found, applying each rule in the order given and
 * stopping at the first argument it cannot match. After the walk it picks the mode (list events,
 * almanac or holidays, or draw), refuses the combinations that mode excludes, folds the page
 * options into one PageSettings and tries renderJobs so an unnameable batch fails early. Every bad
 * input becomes a one-line UsageError, and renderUsage builds --help from the same table.
 */
#include "RenderOptions.h"

#include "AlmanacList.h"
#include "HolidayList.h"
#include "RenderBatch.h"
#include "events/CalendarZone.h"

#include <QColor>
#include <QCommandLineParser>
#include <QString>

#include <algorithm>
#include <charconv>
#include <map>

namespace pluvane {

namespace {

// Reads the whole text as a base-10 int and tells apart two failures: text that is not a whole
// number, and a number outside [low, high]. "12a" gets "needs a whole number". "99999999999" for
// --year overflows int but is all digits, so it gets "must be between 1900 and 2500", the same
// message as "3000".
int parseInt(const std::string& option, const std::string& text, int low, int high)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars leaves ptr after the digits it matched even on overflow, so an overflow counts as
    // out of range only when nothing follows: "99999999999x" is still not a whole number.
    const bool outOfRange = ec == std::errc::result_out_of_range && ptr == end;
    if (text.empty() || (ec != std::errc() && !outOfRange) || ptr != end)
        throw UsageError(option + " needs a whole number, not '" + text + "'");
    if (outOfRange || value < low || value > high)
        throw UsageError(
            option + " must be between " + std::to_string(low) + " and " + std::to_string(high) + ", not " + text);
    return value;
}

// QColor takes names and several hex lengths. The length check keeps hex to #RRGGBB, so "#fff" and
// "#80ff0000" are refused here even though QColor reads them.
TColor parseColor(const std::string& option, const std::string& text)
{
    const QString s = QString::fromStdString(text);
    const bool hex = s.startsWith('#');
    const QColor c(s);
    if ((hex && s.size() != 7) || !c.isValid())
        throw UsageError(option + " needs #RRGGBB or a colour name, not '" + text + "'");
    // The picture's colours have no transparency; a see-through one would be drawn solid.
    if (c.alpha() != 255)
        throw UsageError(option + " needs an opaque colour, not '" + text + "'");
    return rgbColor(c.red(), c.green(), c.blue());
}

// "N" or "A-B", each value within the bounds.
std::pair<int, int> parseRange(const std::string& option, const std::string& text, int low, int high)
{
    // The search starts at index 1, so a leading '-' belongs to the first number rather than being
    // the separator. "-5" is read as one value and fails the bounds, "2024-2026" gives 2024 and
    // 2026, and "2024-" leaves an empty second part that parseInt refuses.
    const std::size_t dash = text.find('-', 1);
    const int first = parseInt(option, text.substr(0, dash), low, high);
    const int last = dash == std::string::npos ? first : parseInt(option, text.substr(dash + 1), low, high);
    // A reversed range such as "2026-2024" is refused rather than read as empty.
    if (last < first)
        throw UsageError(option + " range " + text + " runs backwards");
    return { first, last };
}

// "N", "A-B" or a comma-separated list of those, each value within the bounds.
std::vector<int> parseList(const std::string& option, const std::string& text, int low, int high)
{
    // Values keep the order they were given, not sorted order, and a repeat is dropped where it
    // comes again: "3,1-3" gives 3, 1, 2.
    std::vector<int> values;
    std::size_t at = 0;
    // The test is <= so the piece after the last comma is still read. An empty text, a trailing
    // comma or "1,,3" therefore hands an empty piece to parseInt, which refuses it.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        const auto [first, last] = parseRange(option, text.substr(at, comma - at), low, high);
        for (int v = first; v <= last; ++v)
            if (std::find(values.begin(), values.end(), v) == values.end())
                values.push_back(v);
        // After the last piece, at becomes size + 1, which ends the loop.
        at = comma + 1;
    }
    return values;
}

// One of a few words, each naming a value; the message lists the words.
template <typename Value>
Value parseChoice(
    const std::string& option, const std::string& text, std::initializer_list<std::pair<const char*, Value>> choices)
{
    // The list of words for the message is built while searching. It is complete only when no word
    // matched, which is the only case that uses it. Three choices read "a, b or c".
    std::string words;
    std::size_t i = 0;
    for (const auto& [word, value] : choices) {
        if (text == word)
            return value;
        if (i > 0)
            words += i + 1 == choices.size() ? " or " : ", ";
        words += word;
        ++i;
    }
    throw UsageError(option + " needs " + words + ", not '" + text + "'");
}

// A comma-separated choice of the kinds of cell text, each word once or more.
CellTextKinds parseCellText(const std::string& option, const std::string& text)
{
    // The text is split like parseList, so an empty piece or a trailing comma matches no word and
    // is refused. A word given twice is inserted twice, which kinds absorbs.
    CellTextKinds kinds;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string word = text.substr(at, comma - at);
        const auto name = std::find_if(
            std::begin(cellTextWords), std::end(cellTextWords), [&](const CellTextWord& w) { return word == w.word; });
        if (name == std::end(cellTextWords))
            throw UsageError(
                option + " needs a comma-separated list of holiday, sekki, rokuyo, lunar and moon, not '" + text + "'");
        kinds.insert(name->kind);
        at = comma + 1;
    }
    return kinds;
}

// The reference screen's bounds: any picture the program makes on such a
// screen has a frame, and a device size in micrometres, that fit the files'
// 32-bit fields, and is at least 0.01 mm a side.
constexpr int maxScreenValue = 100000;
constexpr int maxPixelsPerMm = 100;
constexpr int maxMmPerPixel = 10;

// The text is cut at x, :, x and then the end of the text, in that order. In "800x600:280x210x5"
// the last piece is "210x5", which parseInt refuses.
ScreenMetrics parseScreen(const std::string& text)
{
    // WxH:WMMxHMM, as 800x600:280x210
    int values[4] = {};
    std::size_t at = 0;
    const char separators[4] = { 'x', ':', 'x', '\0' };
    for (int i = 0; i < 4; ++i) {
        // The '\0' separator takes the rest of the text as the fourth value.
        const std::size_t end = separators[i] ? text.find(separators[i], at) : text.size();
        if (end == std::string::npos)
            throw UsageError("--screen needs WxH:WMMxHMM such as 1920x1080:508x286, not '" + text + "'");
        values[i] = parseInt("--screen", text.substr(at, end - at), 1, maxScreenValue);
        at = end + 1;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const int pixels = values[axis];
        const int millimetres = values[axis + 2];
        // For each axis, pixels must be at most 100 × millimetres and millimetres at most 10 ×
        // pixels. For 1920x1080:508x286 the width passes (1920 ≤ 50800, 508 ≤ 19200), but
        // 800x600:1x1 fails because 800 > 100. Both products stay within 10^7, well inside int.
        if (pixels > maxPixelsPerMm * millimetres || millimetres > maxMmPerPixel * pixels)
            throw UsageError("--screen needs 0.1 to 100 pixels per millimetre each way, not '" + text + "'");
    }
    return { values[0], values[1], values[2], values[3] };
}

// SIZE: a named sheet or WxH in whole millimetres.
PaperSize parsePaper(const std::string& option, const std::string& text)
{
    // ASCII-only lowercasing, so sheet names match in any case ("A4" is "a4").
    std::string lower = text;
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (const auto named = namedPaperSize(lower))
        return *named;
    // The WxH form is searched in the text as given, so only a lowercase 'x' separates width and
    // height.
    const std::size_t x = text.find('x');
    const std::string usage = option
        + " needs a3, a4, a5, b4, b5, letter, hagaki or WxH in millimetres such as 182x257, not '" + text + "'";
    // Text that does not start with a digit ("x10", "-5x10", or an unknown name) gets the full
    // list of accepted forms rather than a number message.
    if (x == std::string::npos || text.empty() || text.front() < '0' || text.front() > '9')
        throw UsageError(usage);
    const int width = parseInt(option + " width", text.substr(0, x), minPageSideMm, maxPageSideMm);
    const int height = parseInt(option + " height", text.substr(x + 1), minPageSideMm, maxPageSideMm);
    // Whole millimetres are stored in page units.
    return { width * pageUnitsPerMm, height * pageUnitsPerMm };
}

using Text = const std::string&;

// One option: its names as the parser knows them (a single letter is written
// -x, a word --word), the placeholder of its value (none for a flag), its line
// of --help, and what it does to the options given the option as written and
// its value.
struct OptionRule {
    QStringList names;
    QString valueName;
    QString description;
    // A plain function pointer: each lambda in the table must capture nothing. `option` is the
    // name as the user wrote it, so messages repeat the user's spelling.
    void (*apply)(RenderOptions& o, Text option, Text value);
};

// In the order --help lists them.
const std::vector<OptionRule>& optionRules()
{
    // Built once on first use. The order sets the order of --help, and the lookups below return
    // the first rule that carries a name.
    static const std::vector<OptionRule> rules {
        { { "year" }, "N|A-B", "year or years, 1900..2500 (default: this year)",
            [](RenderOptions& o, Text n, Text v) { o.years = parseList(n, v, 1900, 2500); } },
        { { "month" }, "N|A-B|A,B,...", "month or months, 1..12 (default: this month)",
            [](RenderOptions& o, Text n, Text v) { o.months = parseList(n, v, 1, 12); } },
        { { "font" }, "FAMILY", "font family (default: ＭＳ Ｐゴシック)",
            [](RenderOptions& o, Text n, Text v) {
                if (v.empty())
                    throw UsageError(n + " needs a font family name");
                o.settings.font.name = truncatedFontName(v);
            } },
        { { "font-height" }, "PX",
            "character height in pixels, 1..1000 (default 12); on a page, pixels of 1/96 inch, and without it the "
            "fonts are scaled to the cells",
            [](RenderOptions& o, Text n, Text v) {
                // The pixel count is stored negated. fontHeightGiven lets settlePage tell a given
                // height from the default one.
                o.settings.font.height = -parseInt(n, v, 1, 1000);
                o.fontHeightGiven = true;
            } },
        { { "bold" }, {}, "draw the text bold", [](RenderOptions& o, Text, Text) { o.settings.font.bold = true; } },
        { { "italic" }, {}, "draw the text italic",
            [](RenderOptions& o, Text, Text) { o.settings.font.italic = true; } },
        { { "underline" }, {}, "underline the text",
            [](RenderOptions& o, Text, Text) { o.settings.font.underline = true; } },
        { { "strikeout" }, {}, "strike the text out",
            [](RenderOptions& o, Text, Text) { o.settings.font.strikeout = true; } },
        { { "cell-width" }, "N", "extra width of a day cell, 2..100 (default 10)",
            [](RenderOptions& o, Text n, Text v) { o.settings.xtrack = parseInt(n, v, 2, 100); } },
        { { "cell-height" }, "N", "extra height of a day cell, 1..100 (default 10)",
            [](RenderOptions& o, Text n, Text v) { o.settings.ytrack = parseInt(n, v, 1, 100); } },
        { { "title-size" }, "N", "height of the month number, 20..100 (default 20)",
            [](RenderOptions& o, Text n, Text v) { o.settings.montrack = parseInt(n, v, 20, 100); } },
        { { "title-pos" }, "POS", "left, center or right (default center)",
            [](RenderOptions& o, Text n, Text v) {
                static const std::map<std::string, int> positions { { "left", 0 }, { "center", 1 }, { "right", 2 } };
                const auto p = positions.find(v);
                if (p == positions.end())
                    throw UsageError(n + " needs left, center or right, not '" + v + "'");
                // The stored positions are 0, 1 and 2, for left, center and right.
                o.settings.tukiiti = p->second;
            } },
        { { "pattern" }, "N", "ruling pattern 1, 2 or 3 (default 1)",
            [](RenderOptions& o, Text n, Text v) { o.settings.ptn = parseInt(n, v, 1, 3) - 1; } },
        { { "day-color" }, "C", "colour of the day numbers (#RRGGBB or a name; default black)",
            [](RenderOptions& o, Text n, Text v) { o.settings.daycolor = parseColor(n, v); } },
        { { "title-color" }, "C", "colour of the month number",
            [](RenderOptions& o, Text n, Text v) { o.settings.moncolor = parseColor(n, v); } },
        { { "weekday-color" }, "C", "colour of the weekday labels",
            [](RenderOptions& o, Text n, Text v) { o.settings.weekcolor = parseColor(n, v); } },
        { { "line-color" }, "C", "colour of the ruled lines",
            [](RenderOptions& o, Text n, Text v) { o.settings.linecolor = parseColor(n, v); } },
        { { "holidays" }, "WHICH",
            "none or japan: draw Japan's national holidays red like Sundays (default none); the spring and autumn "
            "equinox days after the years already announced in the official gazette are astronomical projections",
            [](RenderOptions& o, Text n, Text v) {
                o.settings.holidays = parseChoice<HolidayCalendar>(
                    n, v, { { "none", HolidayCalendar::None }, { "japan", HolidayCalendar::Japan } });
            } },
        { { "saturday-color" }, "C",
            "colour of the Saturday numbers that are not holidays and of the Saturday label (default: as the other "
            "days)",
            [](RenderOptions& o, Text n, Text v) { o.settings.saturdayColor = parseColor(n, v); } },
        { { "week-start" }, "DAY", "sunday or monday: the weekday of the first column (default sunday)",
            [](RenderOptions& o, Text n, Text v) {
                o.settings.firstWeekday = parseChoice<FirstWeekday>(
                    n, v, { { "sunday", FirstWeekday::Sunday }, { "monday", FirstWeekday::Monday } });
            } },
        { { "weekday-labels" }, "LANG", "english (SUN .. SAT) or japanese (日 .. 土) (default english)",
            [](RenderOptions& o, Text n, Text v) {
                o.settings.weekdayLabels = parseChoice<WeekdayLabels>(
                    n, v, { { "english", WeekdayLabels::English }, { "japanese", WeekdayLabels::Japanese } });
            } },
        { { "title-text" }, "FORM",
            "month (3), year (2027年3月), era (令和9年3月) or english (March 2027) (default month)",
            [](RenderOptions& o, Text n, Text v) {
                o.settings.titleText = parseChoice<TitleText>(n, v,
                    { { "month", TitleText::Month }, { "year", TitleText::YearMonth }, { "era", TitleText::EraMonth },
                        { "english", TitleText::English } });
            } },
        { { "cell-text" }, "LIST",
            "what each day's cell shows beneath its number, one line each, in this order: a comma-separated choice "
            "of holiday (the day off's name, with --holidays japan), sekki (二十四節気 and 雑節), rokuyo (六曜), "
            "lunar (the old lunisolar date, 旧3/15) and moon (新月, 上弦, 満月, 下弦); the cells grow to hold them "
            "(default: none). The almanac is checked for 1900..2100; other years are projections",
            [](RenderOptions& o, Text n, Text v) { o.settings.cellText = parseCellText(n, v); } },
        { { "list-holidays" }, "YEAR[-YEAR]",
            "print Japan's days off of the years (1948..2500) as YYYY-MM-DD<TAB>name lines in date order and draw "
            "nothing; the equinox days after the years already announced are astronomical projections",
            [](RenderOptions& o, Text n, Text v) {
                // A single year such as "2025" gives the range 2025 to 2025.
                o.holidayYears = parseRange(n, v, firstHolidayYear, lastHolidayYear);
            } },
        { { "list-almanac" }, "YEAR[-YEAR]",
            "print every day of the years (1873..2500) as YYYY-MM-DD<TAB>lunar date<TAB>rokuyo<TAB>notes lines: the "
            "old lunisolar date (M月D日, 閏M月D日 in a leap month), its 六曜, and the day's 二十四節気, 雑節 and moon "
            "phase joined by ・; computed in Japan Standard Time and checked for 1900..2100, other years are "
            "projections",
            [](RenderOptions& o, Text n, Text v) {
                o.almanacYears = parseRange(n, v, firstAlmanacYear, lastAlmanacYear);
            } },
        { { "events" }, "FILE",
            "an iCalendar (.ics) or CSV file of events, CSV rows being date,text or start,end,text (end included) "
            "with dates as YYYY-MM-DD or YYYY/M/D, in UTF-8 or CP932; may be given more than once. Each event is "
            "drawn on every day it touches, one line each after the holiday's name, and the cells grow to hold them",
            [](RenderOptions& o, Text n, Text v) {
                if (v.empty())
                    throw UsageError(n + " needs a file name");
                // The other value options keep only the last value given, but each --events adds a
                // file, in order.
                o.eventFiles.push_back(v);
            } },
        { { "event-lines" }, "N",
            "the most lines of events a cell holds, 1..10 (default 3); every cell keeps as many as the month's "
            "busiest day needs, and a day with more events says +N for the N left out in its last line",
            [](RenderOptions& o, Text n, Text v) { o.settings.eventLines = parseInt(n, v, 1, maxEventLines); } },
        { { "timezone" }, "ZONE",
            "the time zone whose days timed events fall on, a name of the time-zone database such as Asia/Tokyo "
            "(default: TZ of the environment, else the system's)",
            [](RenderOptions& o, Text n, Text v) {
                // The zone is checked now, so a bad name is a usage error, but only its name is
                // kept.
                if (!events::CalendarZone::named(v))
                    throw UsageError(n + " needs a zone of the time-zone database such as Asia/Tokyo, not '" + v + "'");
                o.timeZone = v;
            } },
        { { "list-events" }, {},
            "print the events of the --events files shown in each month of --year and --month as "
            "YYYY-MM-DD<TAB>text lines, one for each day an event touches, in date order, all-day events first, "
            "then by start time; draw nothing",
            [](RenderOptions& o, Text, Text) { o.listEvents = true; } },
        { { "screen" }, "WxH:WMMxHMM",
            "reference screen for the physical size: pixels and millimetres 1..100000 each, 0.1 to 100 pixels per "
            "millimetre (default: the primary screen)",
            [](RenderOptions& o, Text, Text v) { o.screen = parseScreen(v); } },
        { { "o" }, "FILE",
            "write FILE, in the format its extension names: .wmf placeable Windows metafile (also for a name "
            "without any \".\", which gets .wmf), .svg, .pdf, .png; any other name gets the enhanced metafile. "
            "%Y and %m in the name give one file per month; several months into one .pdf give one page each; "
            "- (or /dev/stdout) writes the .wmf to standard output",
            [](RenderOptions& o, Text n, Text v) {
                if (v.empty())
                    throw UsageError(n + " needs a file name");
                // A name ending in '/' names a folder, which cannot be written as a file.
                if (v.back() == '/')
                    throw UsageError(n + " needs a file name, not the folder '" + v + "'");
                o.output = v;
            } },
        { { "scale" }, "N",
            "PNG pixels per picture pixel, 1..16 (default 1); a PNG is at most 16384 pixels a side and 256 million "
            "pixels in all, and a larger one is refused",
            [](RenderOptions& o, Text n, Text v) {
                o.pngScale = parseInt(n, v, 1, 16);
                // Recorded so settlePage can refuse --scale together with --page.
                o.scaleGiven = true;
            } },
        { { "page" }, "SIZE",
            "draw a page to print instead of a picture of its own size: a3, a4, a5, b4, b5 (JIS: 257x364 and "
            "182x257), letter, hagaki (100x148) or WxH in millimetres, 50..1500; PDF and SVG are the page's size, "
            "EMF and WMF have the page as their frame, PNG is made at --dpi",
            [](RenderOptions& o, Text n, Text v) {
                o.pageDraft.paper = parsePaper(n, v);
                // Setting page here only marks that --page was given. settlePage copies pageDraft
                // again once the whole line is read, so "--landscape --page a4" and "--page a4
                // --landscape" give the same page.
                o.page = o.pageDraft;
            } },
        { { "landscape" }, {}, "turn the page a quarter turn, wider than tall (with --page)",
            [](RenderOptions& o, Text n, Text) {
                o.pageDraft.landscape = true;
                // Each page-only option records how it was written, so that settlePage can name
                // the first one when --page is missing.
                o.pageOnlyOptions.push_back(n);
            } },
        { { "margin" }, "MM", "margin on every side of the page in millimetres, 0..200 (default 10; with --page)",
            [](RenderOptions& o, Text n, Text v) {
                // The margin is kept in page units, and settlePage divides it back into
                // millimetres for its message.
                o.pageDraft.margin = parseInt(n, v, 0, maxMarginMm) * pageUnitsPerMm;
                o.pageOnlyOptions.push_back(n);
            } },
        { { "layout" }, "KIND",
            "month (one month fills the page) or year (the twelve months of each year on one page: 4 x 3 "
            "landscape, 3 x 4 portrait) (default month; with --page)",
            [](RenderOptions& o, Text n, Text v) {
                o.pageDraft.layout
                    = parseChoice<PageLayout>(n, v, { { "month", PageLayout::Month }, { "year", PageLayout::Year } });
                o.pageOnlyOptions.push_back(n);
            } },
        { { "six-weeks" }, {}, "always rule six week rows on a month page (with --page)",
            [](RenderOptions& o, Text n, Text) {
                o.pageDraft.sixWeeks = true;
                o.pageOnlyOptions.push_back(n);
            } },
        { { "mini-months" }, {},
            "draw the months before and after small on a month page, in the empty cells before the 1st and after "
            "the last day when there are two or more, else in the title band (with --page)",
            [](RenderOptions& o, Text n, Text) {
                o.pageDraft.miniMonths = true;
                o.pageOnlyOptions.push_back(n);
            } },
        { { "dpi" }, "N", "resolution of a page's PNG, 72..1200 dots per inch (default 300; with --page)",
            [](RenderOptions& o, Text n, Text v) {
                o.dpi = parseInt(n, v, 72, 1200);
                o.pageOnlyOptions.push_back(n);
            } },
        { { "transparent" }, {}, "PNG without the white paper",
            [](RenderOptions& o, Text, Text) { o.transparent = true; } },
        { { "info" }, {}, "print the picture's measures as name=value lines",
            [](RenderOptions& o, Text, Text) { o.info = true; } },
        { { "quiet" }, {}, "do not report the files written", [](RenderOptions& o, Text, Text) { o.quiet = true; } },
        { { "h", "help" }, {}, "show this text", [](RenderOptions& o, Text, Text) { o.help = true; } },
    };
    return rules;
}

// Looks up the parser's name, which has no dashes; "h" and "help" find the same rule. Returns
// nullptr for a name that is not in the table.
const OptionRule* ruleNamed(const QString& name)
{
    for (const OptionRule& rule : optionRules())
        if (rule.names.contains(name))
            return &rule;
    return nullptr;
}

// How the program spells an option: -o and -h, but --year.
QString spelled(const QString& name)
{
    // "h" becomes "-h" and "help" becomes "--help", so "--h" and "-help" are not our spellings.
    return (name.size() == 1 ? "-" : "--") + name;
}

void describeOptions(QCommandLineParser& parser)
{
    // A word after one dash is a name, not a bundle of letters, so that
    // "-oFILE" and "-year" are read as one (unknown) option each.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription("Draws one calendar month as a vector picture, without a display.");
    for (const OptionRule& rule : optionRules())
        parser.addOption(QCommandLineOption(rule.names, rule.description, rule.valueName));
}

// Matches exactly as typed, dashes included: "-o" and "--year" find their rules, while "--o" and
// "-year" find nothing.
const OptionRule* ruleSpelled(const std::string& written)
{
    for (const OptionRule& rule : optionRules())
        for (const QString& name : rule.names)
            if (spelled(name).toStdString() == written)
                return &rule;
    return nullptr;
}

// The one line for an argument that is none of our options as we spell them:
// a flag given a value, an option with nothing after it, or an unknown word.
std::string misread(const std::string& argument, bool last)
{
    std::string written = argument;
    bool hasValue = false;
    // Only "--name=value" is split. "-o=FILE" is kept whole and is reported as an unknown option.
    if (const auto eq = argument.find('='); argument.starts_with("--") && eq != std::string::npos) {
        written = argument.substr(0, eq);
        hasValue = true;
    }
    // "--bold=1" gives "--bold takes no value", and "--year" as the last argument gives "--year
    // needs a value". Anything else, including a misspelled name or "-o=FILE", gets the
    // unknown-option line with the argument as typed.
    if (const OptionRule* rule = ruleSpelled(written)) {
        const bool flag = rule->valueName.isEmpty();
        if (flag && hasValue)
            return written + " takes no value";
        if (!flag && !hasValue && last)
            return written + " needs a value";
    }
    return "unknown option '" + argument + "' (see --help)";
}

// The page options in one PageSettings, once the whole line is read.
void settlePage(RenderOptions& o)
{
    // Without --page, any page-only option is an error that names the first one written. With none
    // of them, the options stay as they are.
    if (!o.page) {
        if (!o.pageOnlyOptions.empty())
            throw UsageError(o.pageOnlyOptions.front() + " needs --page");
        return;
    }
    if (o.scaleGiven)
        throw UsageError("--scale is for a picture; a page's PNG takes --dpi");
    PageSettings page = o.pageDraft;
    // Both sides of the area left inside the margins must be at least minPrintableMm, compared in
    // page units.
    const PageRect area = printableArea(page);
    const int least = minPrintableMm * pageUnitsPerMm;
    if (area.width < least || area.height < least)
        throw UsageError("--margin " + std::to_string(page.margin / pageUnitsPerMm) + " leaves less than "
            + std::to_string(minPrintableMm) + " mm each way to draw on");
    // A height the user gives is in pixels of 1/96 inch (as office programs
    // and Inkscape count pixels), here in page units.
    if (o.fontHeightGiven)
        page.fontHeight = (o.settings.font.characterHeight() * 254 + 48) / 96;
    // Replaces the copy made when --page was read with the finished settings.
    o.page = page;
}

} // namespace

RenderOptions parseRenderOptions(const std::vector<std::string>& args, int todayYear, int todayMonth)
{
    // Defaults are set before the walk so that options override them. Years and months default to
    // today's.
    RenderOptions o;
    CalendarSettings& s = o.settings;
    o.years = { todayYear };
    o.months = { todayMonth };
    s.font = FontSpec {};
    // The font colour is set again from daycolor after the walk, so --day-color also colours the
    // text.
    s.font.color = clBlack;
    s.daycolor = clBlack;

    QCommandLineParser parser;
    describeOptions(parser);
    // The parser skips its first entry as the program name, so line[i + 1] is always args[i].
    QStringList line { QStringLiteral("pluvane-render") };
    for (const std::string& arg : args)
        line << QString::fromStdString(arg);
    // Its verdict is not needed: the walk below stops at the first argument
    // it could not read, with our own message for it.
    parser.parse(line);

    // The parser is lenient ("--o" is -o to it, "-o=FILE" is -o FILE) and does
    // not say where it met what it could not read. Walking the line along the
    // options it found, in their order, keeps our spellings, applies every
    // value in the order given and stops at the first argument that is not
    // ours, so a line with several mistakes names the first. Values come from
    // `args`, byte for byte, not back from QString.
    const QStringList found = parser.optionNames();
    // parser.values(name) returns every value of a repeated option. This counter picks the one for
    // each occurrence: with "--events a --events b" the first occurrence takes "a" and the second
    // takes "b".
    std::map<QString, qsizetype> valuesTaken;
    qsizetype next = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const QString& arg = line[static_cast<qsizetype>(i) + 1];
        const bool last = i + 1 == args.size();
        // An argument is left over with no option found for it, so it is something the parser did
        // not take as one of our options.
        if (next == found.size())
            throw UsageError(misread(args[i], last));
        const QString name = found[next++];
        const QString option = spelled(name);
        // Every name the parser reports was added from the table, so the lookup finds a rule.
        const OptionRule& rule = *ruleNamed(name);
        std::string value;
        if (rule.valueName.isEmpty()) {
            if (arg != option)
                throw UsageError(misread(args[i], last));
        } else {
            const QStringList values = parser.values(name);
            const qsizetype taken = valuesTaken[name]++;
            if (taken >= values.size())
                throw UsageError(misread(args[i], last));
            // The "=" form is accepted only for word options, and the value is cut from args byte
            // for byte after "=". For "-o=FILE" the name has one letter, so the match fails and
            // misread reports it.
            if (name.size() > 1 && arg == option + '=' + values[taken]) {
                value = args[i].substr(option.size() + 1);
            } else if (arg == option && !last && line[static_cast<qsizetype>(i) + 2] == values[taken]) {
                value = args[++i];
            } else {
                throw UsageError(misread(args[i], last));
            }
        }
        // Rules run in the order given, so a later option of the same kind overwrites an earlier
        // one, except --events, which adds to the list.
        rule.apply(o, option.toStdString(), value);
    }

    // The settings carry the first year and month of the batch, and the title month is the same
    // month.
    s.year = o.years.front();
    s.month = s.titlemonth = o.months.front();
    s.font.color = s.daycolor;
    // --help skips every check below. Only mistakes found during the walk still stop it.
    if (o.help)
        return o;
    // The list modes are tried in a fixed order: events, then almanac, then holidays. Each refuses
    // drawing output and the list modes checked after it, and each returns before settlePage, so
    // page options given with a list are not checked.
    if (o.listEvents) {
        if (o.info || !o.output.empty() || o.holidayYears || o.almanacYears)
            throw UsageError(
                "--list-events prints the list only: leave out -o, --info, --list-holidays and --list-almanac");
        if (o.eventFiles.empty())
            throw UsageError("--list-events needs --events FILE");
        return o;
    }
    if (o.almanacYears) {
        if (o.info || !o.output.empty() || o.holidayYears)
            throw UsageError("--list-almanac prints the list only: leave out -o, --info and --list-holidays");
        return o;
    }
    if (o.holidayYears) {
        if (o.info || !o.output.empty())
            throw UsageError("--list-holidays prints the list only: leave out -o and --info");
        return o;
    }
    // Drawing needs somewhere to go: a file, or the measures printed by --info.
    if (!o.info && o.output.empty())
        throw UsageError("nothing to do: give -o FILE or --info (see --help)");
    // A year page's cells are too small for lines beneath their numbers.
    if (o.page && o.pageDraft.layout == PageLayout::Year && !o.eventFiles.empty())
        throw UsageError("--events draws in a month's cells: a --layout year page does not show events");
    if (o.page && o.pageDraft.layout == PageLayout::Year && !o.settings.cellText.empty())
        throw UsageError("--cell-text draws in a month's cells: a --layout year page does not show cell text");
    // The page is settled only for drawing, after the mode checks have passed.
    settlePage(o);
    renderJobs(o); // a batch that cannot be named is a usage error now, before anything is drawn
    return o;
}

// Built from the same table as parsing, so --help lists exactly the options that are read.
std::string renderUsage()
{
    QCommandLineParser parser;
    describeOptions(parser);
    QString text = parser.helpText();
    // The parser's first line names no program before an application object
    // exists and cannot say that -o or --info is needed; that line is ours.
    text.replace(0, text.indexOf('\n'), "Usage: pluvane-render [options] (-o FILE | --info)");
    return text.toStdString();
}

} // namespace pluvane
