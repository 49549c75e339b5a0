/*
 * Turns the render options into jobs, one per year for the year layout and otherwise one per year
 * and month, and rejects output names that would collide. Each job becomes a month whose settings
 * carry its events. runBatch then makes each picture, optionally prints its measures, checks its
 * fonts and saves it. A picture is saved to its own file, to standard output, or as one page of a
 * single PDF written after the loop. Across the loop, runBatch shares the collected PDF pages, the
 * last file written (synced once at the end) and the font warnings already printed.
 */
#include "RenderBatch.h"

#include "events/Events.h"

#include "layout/CalendarTitle.h"
#include "layout/Errors.h"
#include "layout/JapaneseHolidays.h"
#include "layout/OneLine.h"
#include "layout/celltext/EventLines.h"
#include "picture/FontCheck.h"
#include "picture/MakeCalendar.h"
#include "picture/MakePage.h"
#include "picture/output/FileOutput.h"
#include "picture/output/PictureRendering.h"
#include "picture/output/PictureSaving.h"
#include "picture/output/SaveTarget.h"

#include <algorithm>
#include <set>

namespace pluvane {

namespace {

// Replaces %Y with the year and %m with the two-digit month, and copies every other character,
// including a lone or trailing %. For example, "cal-%Y-%m.wmf" with 2024 and 3 becomes
// "cal-2024-03.wmf".
std::string expandName(const std::string& pattern, int year, int month)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The i + 1 bound keeps a final '%' from reading past the end. "%%Y" is not an escape: it
        // gives "%" followed by the year.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'Y' || pattern[i + 1] == 'm')) {
            out += pattern[i + 1] == 'Y' ? std::to_string(year) : (month < 10 ? "0" : "") + std::to_string(month);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Formats a colour as "#RRGGBB" in uppercase hex.
std::string hexColor(TColor c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    // Each channel becomes two digits, high nibble first, which needs values from 0 to 255. For
    // red 255, green 0 and blue 128 the result is "#FF0080".
    for (int part : { redOf(c), greenOf(c), blueOf(c) }) {
        out += digits[part / 16];
        out += digits[part % 16];
    }
    return out;
}

// True only when every convention holds its default: no holidays, no Saturday colour, a Sunday
// start, English weekday labels and a month title.
bool conventionsAtDefaults(const CalendarSettings& s)
{
    return s.holidays == HolidayCalendar::None && !s.saturdayColor && s.firstWeekday == FirstWeekday::Sunday
        && s.weekdayLabels == WeekdayLabels::English && s.titleText == TitleText::Month;
}

// The cell text, printed only when some is chosen or the month has events:
// the kinds in drawing order, the month's events and the lines they take,
// and the lines' measures.
void printCellText(std::ostream& out, const CalendarSettings& s, const CalendarGeometry& g)
{
    if (s.cellText.empty() && s.events.empty())
        return;
    if (!s.cellText.empty()) {
        std::string words;
        // The chosen kinds are listed in cellTextWords order, not in the set's order, and joined
        // by commas.
        for (const CellTextWord& w : cellTextWords)
            if (s.cellText.contains(w.kind))
                words += (words.empty() ? "" : ",") + std::string(w.word);
        out << "cell_text=" << words << '\n';
    }
    // The event_lines value is the number of line slots EventLines gives the month's events with
    // the chosen line setting.
    if (!s.events.empty())
        out << "events=" << s.events.size() << '\n'
            << "event_lines=" << EventLines(s.events, s.eventLines, s.year, s.month).lineSlots() << '\n';
    out << "cell_text_lines=" << g.cellText.lines << '\n' << "cell_text_fontheight=" << g.cellText.fontheight << '\n';
}

// The calendar conventions, printed only when one of them is set, so that
// the measures of a plain calendar read exactly as they always have. For a
// page of the whole year, the days off are MM-DD and the title the year's.
void printConventions(std::ostream& out, const CalendarSettings& s, bool wholeYear = false)
{
    if (conventionsAtDefaults(s))
        return;
    // This array is indexed by the TitleText value, so its order has to follow that enum's order.
    static constexpr const char* titleTexts[] = { "month", "year", "era", "english" };
    std::string days;
    if (s.holidays == HolidayCalendar::Japan) {
        for (int month = wholeYear ? 1 : s.month; month <= (wholeYear ? 12 : s.month); ++month) {
            // Bit d of the mask marks day d as a holiday; bit 0 is never read because the loop
            // starts at day 1.
            const std::uint32_t bits = japaneseHolidayDaysOf(s.year, month);
            for (int day = 1; day <= 31; ++day) {
                if (!((bits >> day) & 1U))
                    continue;
                days += days.empty() ? "" : ",";
                // On a whole-year page each day is written as zero-padded MM-DD. If days 11 and 23
                // of February are set, a month page prints "11,23" and a year page prints
                // "02-11,02-23".
                if (wholeYear)
                    days += (month < 10 ? "0" : "") + std::to_string(month) + "-" + (day < 10 ? "0" : "");
                days += std::to_string(day);
            }
        }
    }
    out << "holidays=" << (s.holidays == HolidayCalendar::Japan ? "japan" : "none") << '\n'
        << "holiday_days=" << days << '\n'
        << "saturday_color=" << (s.saturdayColor ? hexColor(*s.saturdayColor) : "none") << '\n'
        << "week_start=" << (s.firstWeekday == FirstWeekday::Monday ? "monday" : "sunday") << '\n'
        << "weekday_labels=" << (s.weekdayLabels == WeekdayLabels::Japanese ? "japanese" : "english") << '\n'
        << "title_text=" << titleTexts[static_cast<int>(s.titleText)] << '\n'
        << "title=" << (wholeYear ? calendarYearTitle(s) : calendarTitle(s)) << '\n';
}

// Prints one key=value line per measure of a single calendar picture. The conventions and the cell
// text follow, each only when it applies.
void printInfo(std::ostream& out, const RenderJob& job, const CalendarSettings& settings, const MadeCalendar& made)
{
    const CalendarGeometry& g = made.geometry;
    out << "year=" << job.year << '\n'
        << "month=" << job.month << '\n'
        << "fontheight=" << g.fontheight << '\n'
        << "weekfontheight=" << g.weekfontheight << '\n'
        << "weekband=" << g.weekband << '\n'
        << "gridtop=" << g.gridtop << '\n'
        << "firstcol=" << g.firstcol << '\n'
        << "daycount=" << g.daycount << '\n'
        << "cellheight=" << g.cellheight << '\n'
        << "cellwidth=" << g.cellwidth << '\n'
        << "picwidth=" << g.picwidth << '\n'
        << "picheight=" << g.picheight << '\n'
        << "frame_w=" << made.picture.widthHmm() << '\n'
        << "frame_h=" << made.picture.heightHmm() << '\n'
        << "readout_x=" << made.readout.maxX << '\n'
        << "readout_y=" << made.readout.maxY << '\n';
    // Here the conventions come before the cell text; printPageInfo prints them in the opposite
    // order.
    printConventions(out, settings);
    printCellText(out, settings, g);
}

// Formats page units as millimetres with integer division, appending the remainder after a point
// when it is not zero. With ten units a millimetre, as the page units of 0.1 mm give, 2105 prints
// "210.5" and 2970 prints "297".
std::string millimetres(int pageUnits)
{
    std::string text = std::to_string(pageUnits / pageUnitsPerMm);
    if (pageUnits % pageUnitsPerMm != 0)
        text += "." + std::to_string(pageUnits % pageUnitsPerMm);
    return text;
}

// A page's measures: the sheet and margin in millimetres, and for a month
// page its grid in page units of 0.1 mm.
void printPageInfo(std::ostream& out, const RenderJob& job, const CalendarSettings& settings, const PageSettings& page,
    const MadePage& made)
{
    // The sheet size comes from the page settings in page units and is shown in millimetres below.
    const PaperSize sheet = sheetOf(page);
    out << "year=" << job.year << '\n';
    if (page.layout == PageLayout::Month)
        out << "month=" << job.month << '\n';
    out << "layout=" << (page.layout == PageLayout::Year ? "year" : "month") << '\n'
        << "page_w_mm=" << millimetres(sheet.width) << '\n'
        << "page_h_mm=" << millimetres(sheet.height) << '\n'
        << "margin_mm=" << millimetres(page.margin) << '\n'
        << "frame_w=" << made.picture.widthHmm() << '\n'
        << "frame_h=" << made.picture.heightHmm() << '\n';
    // The grid lines are printed only when the page carries a month grid, so a year page prints
    // just the sheet, the frame and the conventions.
    if (made.month) {
        const CalendarGeometry& g = made.month->geometry;
        out << "grid_left=" << made.month->left << '\n'
            << "grid_top=" << made.month->top << '\n'
            << "firstcol=" << g.firstcol << '\n'
            << "daycount=" << g.daycount << '\n'
            << "weekrows=" << g.weekrows << '\n'
            << "fontheight=" << g.fontheight << '\n'
            << "gridtop=" << g.gridtop << '\n'
            << "cellwidth=" << g.cellwidth << '\n'
            << "cellheight=" << g.cellheight << '\n';
        printCellText(out, settings, g);
    }
    printConventions(out, settings, page.layout == PageLayout::Year);
}

// Runs one save; a failure becomes a BatchFileError that names the file. A
// message that names it already is kept as it is, with its reason.
template <class Save> void saveNamed(const std::string& file, PictureFormat format, Save&& save)
{
    // C++ tries these handlers in order. A more specific type listed after PluvaneError would be
    // caught by it instead if it derives from it, so keep PluvaneError last. Exceptions outside
    // PluvaneError pass through unchanged.
    try {
        save();
    } catch (const EFCreateError&) {
        throw;
    } catch (const EOutOfResources& e) {
        std::string line = file + ": " + messageWithReason(e);
        // For a PNG, the size limits are appended to explain the failure. The pixel limit is shown
        // in whole millions by integer division.
        if (format == PictureFormat::Png)
            line += " (a PNG is at most " + std::to_string(maxRasterSide) + " pixels a side and "
                + std::to_string(maxRasterPixels / 1'000'000) + " million pixels)";
        throw BatchFileError(line);
    } catch (const PluvaneError& e) {
        throw BatchFileError(file + ": " + messageWithReason(e));
    }
}

// What cannot be printed is a failure as much as a file that cannot be written.
void checkPrinted(std::ostream& out, const char* name)
{
    // flush() returns the stream, which tests false once any earlier write has set its failure
    // bits. A failed write at any point before this call is therefore reported here.
    if (!out.flush())
        throw BatchFileError(std::string(name) + ": " + EWriteError().what());
}

} // namespace

bool isStandardOutput(const std::string& name)
{
    // These are exact comparisons, so "./-" or any other spelling is treated as an ordinary file
    // name.
    return name == "-" || name == "/dev/stdout";
}

std::vector<RenderJob> renderJobs(const RenderOptions& o)
{
    // --info prints its measures to standard output, so a picture written there would be mixed
    // into the same stream.
    if (isStandardOutput(o.output) && o.info)
        throw UsageError("-o " + o.output + " and --info would both write to standard output");
    std::vector<RenderJob> jobs;
    // Every job of the year layout has month 1, which is why %m is refused for it: it would expand
    // to "01" for every page.
    if (o.page && o.page->layout == PageLayout::Year) {
        // A page per year: its months are all on it.
        if (o.output.find("%m") != std::string::npos)
            throw UsageError("--layout year makes one page per year: -o takes %Y, not %m");
        // Without -o each job's output is empty; runBatch then only prints info for it.
        for (int year : o.years)
            jobs.push_back({ year, 1, o.output.empty() ? std::string() : expandName(o.output, year, 1) });
    } else {
        for (int year : o.years)
            for (int month : o.months)
                jobs.push_back({ year, month, o.output.empty() ? std::string() : expandName(o.output, year, month) });
    }
    // Names are compared only when there is more than one job and -o was given. With a single job
    // any name is accepted.
    if (jobs.size() > 1 && !o.output.empty()) {
        std::vector<std::string> names;
        for (const RenderJob& j : jobs)
            names.push_back(j.output);
        std::sort(names.begin(), names.end());
        // After sorting, equal names sit next to each other, and front equal to back means every
        // name is the same. So "cal.pdf" for twelve months is accepted as one document, while
        // "cal-%Y.wmf" for twelve months of one year is refused.
        const bool distinct = std::adjacent_find(names.begin(), names.end()) == names.end();
        // The name rules of a save decide what a PDF is, here as everywhere.
        const bool oneDocument
            = names.front() == names.back() && saveTargetFor(names.front()).format == PictureFormat::Pdf;
        // After this check the names are either all different or all the same PDF.
        // writesOneDocument depends on that rule.
        if (!distinct && !oneDocument)
            throw UsageError(o.page && o.page->layout == PageLayout::Year
                    ? "several years need %Y in -o, or one .pdf file"
                    : "several months need %m (and %Y for several years) in -o, or one .pdf file");
    }
    return jobs;
}

bool writesOneDocument(const std::vector<RenderJob>& jobs)
{
    // The format is not checked here, and front equal to back is enough. This holds because
    // renderJobs has already refused equal names unless they form one PDF and are all the same.
    return jobs.size() > 1 && !jobs.front().output.empty() && jobs.front().output == jobs.back().output;
}

std::vector<BatchMonth> planBatch(const RenderOptions& options)
{
    // renderJobs runs first, so a usage error is raised before any event file is read.
    const std::vector<RenderJob> jobs = renderJobs(options);
    std::optional<events::CalendarZone> zone;
    // A time zone is set up only when there are event files. A named zone is used when one is
    // given, and otherwise the zone from the environment.
    if (!options.eventFiles.empty())
        zone = options.timeZone ? *events::CalendarZone::named(*options.timeZone) : events::CalendarZone::environment();
    std::vector<BatchMonth> months;
    months.reserve(jobs.size());
    for (const RenderJob& job : jobs) {
        // Each month starts from a copy of the shared settings; the job then overrides the year,
        // the month and the title month.
        BatchMonth& m = months.emplace_back(BatchMonth { job, options.settings });
        m.settings.year = job.year;
        m.settings.month = m.settings.titlemonth = job.month;
        if (zone) {
            const std::chrono::year_month month { std::chrono::year { job.year },
                std::chrono::month { static_cast<unsigned>(job.month) } };
            // The event files are read again for each month. Only the occurrences of that month
            // reach its settings.
            m.settings.events = events::dayEventsOf(events::eventsOfMonth(options.eventFiles, month, *zone));
        }
    }
    return months;
}

void runBatch(const RenderOptions& options, const std::vector<BatchMonth>& months, const TextMeasurer& measurer,
    const ScreenMetrics& screen, bool fontsChecked, std::ostream& info, std::ostream& report)
{
    std::vector<RenderJob> jobs;
    for (const BatchMonth& m : months)
        jobs.push_back(m.job);
    // This must agree with the choice renderJobs made; for the same jobs it does.
    const bool oneDocument = writesOneDocument(jobs);
    // The dpi is passed only for pages; a plain calendar gets 0.
    const SaveOptions saveOptions { options.pngScale, options.transparent, options.page ? options.dpi : 0 };
    std::vector<Picture> pages;
    std::string lastWritten;
    std::set<std::string> fontWarnings;

    for (std::size_t j = 0; j < months.size(); ++j) {
        const RenderJob& job = jobs[j];
        const CalendarSettings& settings = months[j].settings;
        std::optional<MadePage> page;
        std::optional<MadeCalendar> calendar;
        if (options.page)
            page = makePage(settings, *options.page, measurer);
        else
            calendar = makeCalendar(settings, measurer, screen);
        // The reference points into whichever of page or calendar was made. Both live until the
        // end of this iteration.
        const Picture& picture = page ? page->picture : calendar->picture;
        if (options.info) {
            // The blank line goes only between info blocks. The test compares addresses because
            // `job` refers into `jobs`.
            if (&job != &jobs.front())
                info << '\n';
            if (page)
                printPageInfo(info, job, settings, *options.page, *page);
            else
                printInfo(info, job, settings, *calendar);
            checkPrinted(info, "standard output");
        }
        // A job with no output name only prints its info.
        if (job.output.empty())
            continue;
        // Text no installed font has fails the batch before anything is
        // written; a face that others stand in for is said once.
        for (const std::string& warning : fontsChecked ? std::vector<std::string>() : checkPictureFonts(picture))
            if (fontWarnings.insert(warning).second) {
                // When fontsChecked is true, no fonts are checked here. fontWarnings keeps a
                // warning already printed for an earlier month from being printed again.
                report << "pluvane-render: warning: " << oneLine(warning) << '\n';
                checkPrinted(report, "standard error");
            }
        // The picture is copied for the PDF and nothing is written yet. The whole document is
        // written once, after the loop.
        if (oneDocument) {
            pages.push_back(picture);
            continue;
        }
        // Standard output always receives a placeable WMF, whatever the options say.
        if (isStandardOutput(job.output)) {
            saveNamed("standard output", PictureFormat::PlaceableWmf,
                [&] { writeToStandardOutput(pictureBytesFor(picture, PictureFormat::PlaceableWmf, saveOptions)); });
            if (!options.quiet) {
                report << "pluvane-render: wrote standard output\n";
                checkPrinted(report, "standard error");
            }
            continue;
        }
        // The save target decides the path and format from the name, by the same rules renderJobs
        // used for PDF.
        const SaveTarget target = saveTargetFor(job.output);
        // A batch puts its files on disk once, at its end, not one by one.
        SaveWarnings warnings;
        saveNamed(target.path, target.format,
            [&] { warnings = savePicture(picture, target, saveOptions, Durability::SyncLater); });
        // Only the last path is kept because the file system of that path is synced once after the
        // loop, covering the SyncLater saves.
        lastWritten = target.path;
        for (const std::string& warning : warnings)
            report << "pluvane-render: warning: " << oneLine(warning) << '\n';
        if (!options.quiet)
            report << "pluvane-render: wrote " << oneLine(target.path) << '\n';
        if (!warnings.empty() || !options.quiet)
            checkPrinted(report, "standard error");
    }

    // When every job went to standard output, a PDF or nowhere, nothing was saved with SyncLater
    // and no sync is made.
    if (!lastWritten.empty())
        syncFileSystemOf(lastWritten);

    // The PDF is rendered only after every page has passed its font check, so a failure earlier in
    // the loop leaves no partial document.
    if (oneDocument) {
        const std::string& file = jobs.front().output;
        SaveWarnings warnings;
        saveNamed(file, PictureFormat::Pdf, [&] {
            // The PDF bytes are written by writeFileAtomically inside saveNamed, so a failure to
            // render or write names the file.
            const QByteArray pdf = renderPdf(pages);
            warnings = writeFileAtomically(file,
                std::span(
                    reinterpret_cast<const std::uint8_t*>(pdf.constData()), static_cast<std::size_t>(pdf.size())));
        });
        for (const std::string& warning : warnings)
            report << "pluvane-render: warning: " << oneLine(warning) << '\n';
        // When quiet, the stream is checked only if warnings were printed; otherwise the check
        // after the "wrote" line covers them.
        if (!warnings.empty() && options.quiet)
            checkPrinted(report, "standard error");
        if (!options.quiet) {
            // The page count is the number of pictures collected, one per job.
            report << "pluvane-render: wrote " << oneLine(file) << " (" << pages.size() << " pages)\n";
            checkPrinted(report, "standard error");
        }
    }
}

} // namespace pluvane
