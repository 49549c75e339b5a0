/*
 * Reads a CSV file of all-day events. The bytes lose any byte order mark and are decoded as CP932
 * when they are not valid UTF-8. splitRows then cuts the text into rows that keep their starting
 * line. csvEventSpans skips blank rows and one header row, checks each remaining row, and builds
 * an EventSpan from it. Every refusal is an EEventFileError naming the file and a line.
 */
#include "CsvEvents.h"

#include "EventFileError.h"
#include "FileText.h"

#include <algorithm>

namespace pluvane::events {

using namespace std::chrono;

namespace {

struct Row {
    // Rows after a quoted field that holds line breaks start more than one line below the row
    // before them.
    int line = 0; // where the row starts
    std::vector<std::string> fields;
};

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits the text into rows of fields. A quoted field may hold commas, line
// breaks and doubled quotes; a line ends with CR LF, LF or CR.
std::vector<Row> splitRows(const std::string& file, std::string_view text)
{
    std::vector<Row> rows;
    std::size_t i = 0;
    int line = 1;
    const std::size_t n = text.size();
    // Gives the length of the line break at `at`: 2 for CR LF, 1 for a lone CR or LF, and 0 for
    // none, so the result also works as a test.
    const auto lineBreak = [&](std::size_t at) -> std::size_t {
        if (text[at] == '\r')
            return at + 1 < n && text[at + 1] == '\n' ? 2 : 1;
        return text[at] == '\n' ? 1 : 0;
    };
    while (i < n) {
        Row row;
        row.line = line;
        for (;;) {
            std::string field;
            // Spaces before an opening quote are allowed.
            std::size_t j = i;
            // Only j moves here, so an unquoted field keeps its leading blanks; they are trimmed
            // later.
            while (j < n && (text[j] == ' ' || text[j] == '\t'))
                ++j;
            if (j < n && text[j] == '"') {
                // An unclosed quote is reported at the line where it opened, not at the end of the
                // text.
                const int opened = line;
                i = j + 1;
                for (;;) {
                    if (i >= n)
                        throw EEventFileError(file, opened, "a quoted field is not closed");
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Any line break inside quotes is stored as a single '\n' and still counted,
                    // so later line numbers stay right.
                    if (const std::size_t b = lineBreak(i)) {
                        ++line;
                        field += '\n';
                        i += b;
                        continue;
                    }
                    field += text[i++];
                }
                while (i < n && (text[i] == ' ' || text[i] == '\t'))
                    ++i;
                // After the closing quote, only blanks and then a comma, a line break or the end
                // of the text may follow.
                if (i < n && text[i] != ',' && !lineBreak(i))
                    throw EEventFileError(file, line, "a quoted field goes on after its closing quote");
            } else {
                while (i < n && text[i] != ',' && !lineBreak(i))
                    field += text[i++];
            }
            row.fields.push_back(std::move(field));
            // A comma always starts another field, so a trailing comma yields a final empty field.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < n) {
                i += lineBreak(i);
                ++line;
            }
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string shown(std::string_view text)
{
    return "'" + std::string(trimmed(text)) + "'";
}

bool hasDigit(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<sys_days> parseCsvDate(std::string_view text)
{
    text = trimmed(text);
    int parts[3] = {};
    char separator = 0;
    std::size_t at = 0;
    for (int p = 0; p < 3; ++p) {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            parts[p] = parts[p] * 10 + (text[at] - '0');
            ++at;
            // Reading stops at a fifth digit, which keeps each part from growing large.
            if (at - start > 4)
                return std::nullopt;
        }
        const std::size_t digits = at - start;
        // The year needs exactly four digits and the month and day one or two, so "27-05-03" is
        // refused.
        if (p == 0 ? digits != 4 : (digits < 1 || digits > 2))
            return std::nullopt;
        if (p < 2) {
            if (at >= text.size() || (text[at] != '-' && text[at] != '/'))
                return std::nullopt;
            // The second separator must match the first: "2027-05/03" is refused.
            if (p == 0)
                separator = text[at];
            else if (text[at] != separator)
                return std::nullopt;
            ++at;
        }
    }
    if (at != text.size())
        return std::nullopt;
    const year_month_day date { year { parts[0] }, month { static_cast<unsigned>(parts[1]) },
        day { static_cast<unsigned>(parts[2]) } };
    // This rejects dates that parse but do not exist, such as "2027-02-30" or month 13.
    if (!date.ok())
        return std::nullopt;
    return sys_days { date };
}

std::vector<EventSpan> csvEventSpans(const std::string& file, std::string_view bytes)
{
    std::string converted;
    std::string_view text = withoutByteOrderMark(bytes);
    // A single invalid UTF-8 sequence makes the whole file be read as CP932.
    if (firstNonUtf8(text) != std::string_view::npos) {
        converted = utf8FromCp932(file, bytes);
        text = converted;
    }
    std::vector<EventSpan> spans;
    bool first = true;
    for (Row& row : splitRows(file, text)) {
        // Spreadsheets write empty cells after the last one used.
        while (!row.fields.empty() && trimmed(row.fields.back()).empty())
            row.fields.pop_back();
        // Blank rows are dropped before the header test, so leading blank lines do not take the
        // header's place.
        if (row.fields.empty())
            continue;
        // Only the first non-blank row can be a header, and only when its first field has no
        // digit, such as "日付,内容".
        const bool header = first && !hasDigit(row.fields.front());
        first = false;
        if (header)
            continue;
        // A lone date gets a clearer message than the general field-count error below.
        if (row.fields.size() == 1 && parseCsvDate(row.fields.front()))
            throw EEventFileError(file, row.line, "the row has a date but no text");
        if (row.fields.size() < 2 || row.fields.size() > 3)
            throw EEventFileError(file, row.line, "a row needs date,text or start,end,text");
        const auto dateAt = [&](std::size_t i) {
            const auto date = parseCsvDate(row.fields[i]);
            if (!date)
                throw EEventFileError(file, row.line, shown(row.fields[i]) + " is not a date");
            return *date;
        };
        EventSpan span;
        span.allDay = true;
        span.firstDay = dateAt(0);
        // Two fields make a one-day event; with three, the second date is the last day, included.
        span.lastDay = row.fields.size() == 3 ? dateAt(1) : span.firstDay;
        if (span.lastDay < span.firstDay)
            throw EEventFileError(
                file, row.line, "the end " + shown(row.fields[1]) + " is before the start " + shown(row.fields[0]));
        span.text = oneLineText(row.fields.back());
        if (span.text.empty())
            throw EEventFileError(file, row.line, "the row has a date but no text");
        // The start is midnight of the first day as a sys_seconds.
        span.start = sys_seconds { span.firstDay };
        spans.push_back(std::move(span));
    }
    return spans;
}

} // namespace pluvane::events
