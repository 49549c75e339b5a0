/*
 * Converts RememberedSettings to and from text values in a QSettings store. Every value is written
 * as a string, and readRememberedSettings accepts only such a string within its range; otherwise
 * it keeps that field's default, one field at a time. The small helpers each parse one kind of
 * value (integer, boolean, colour, enumeration word, cell-text list) and return nullopt for
 * anything else. writeRememberedSettings clears the store before writing and syncs at the end, so
 * a key it no longer writes, such as an unchosen font or an empty events file, is gone from the
 * file.
 */
#include "RememberedSettings.h"

#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <array>
#include <utility>

namespace pluvane {

namespace {

// A value is read only as the text this program writes; anything else, a
// list or a number in another form, is no value.
std::optional<QString> textOf(const QSettings& store, const char* key)
{
    // In an INI file an unquoted value containing a comma comes back as a QStringList, which this
    // type check refuses.
    const QVariant value = store.value(QString::fromLatin1(key));
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<int> integerOf(const QSettings& store, const char* key, int minimum, int maximum)
{
    const auto text = textOf(store, key);
    // A missing value leaves ok false, so it is refused like unparsable text; for cells/width
    // (range 2 to 100), "12" gives 12 while "1" gives nullopt.
    bool ok = false;
    const int value = text ? text->toInt(&ok) : 0;
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<bool> boolOf(const QSettings& store, const char* key)
{
    const auto text = textOf(store, key);
    // Only the exact lowercase words count, so "True" or "1" is no value; a missing value equals
    // neither word.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Colours are written as "#RRGGBB", or "clWindowText" for the text colour
// of the light scheme that a font starts with.
QString colorText(TColor color)
{
    // This is checked before the RGB form, so colorOf reads it back as clWindowText itself rather
    // than as hex digits.
    if (color == clWindowText)
        return QStringLiteral("clWindowText");
    // Each channel becomes two zero-padded hex digits, then upper-cased: red 255, green 8, blue 0
    // gives "#FF0800".
    return QStringLiteral("#%1%2%3")
        .arg(redOf(color), 2, 16, QLatin1Char('0'))
        .arg(greenOf(color), 2, 16, QLatin1Char('0'))
        .arg(blueOf(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<TColor> colorOf(const QSettings& store, const char* key)
{
    const auto text = textOf(store, key);
    if (!text)
        return std::nullopt;
    if (*text == QLatin1String("clWindowText"))
        return clWindowText;
    // The pattern is built once and needs exactly six hex digits, so "#FFF" or "#FF0800 " is
    // refused.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(*text).hasMatch())
        return std::nullopt;
    // The match ensures the digits parse: "#FF0800" gives 0xFF0800, split into red 255, green 8,
    // blue 0.
    const uint rgb = text->mid(1).toUInt(nullptr, 16);
    return rgbColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

// An enumeration written as one of a few fixed words.
template <class E, std::size_t N>
std::optional<E> choiceOf(
    const QSettings& store, const char* key, const std::array<std::pair<const char*, E>, N>& words)
{
    const auto text = textOf(store, key);
    // A missing value matches no word and gives nullopt.
    for (const auto& [word, value] : words)
        if (text == QLatin1String(word))
            return value;
    return std::nullopt;
}

template <class E, std::size_t N> QString wordOf(E value, const std::array<std::pair<const char*, E>, N>& words)
{
    for (const auto& [word, v] : words)
        if (v == value)
            return QString::fromLatin1(word);
    // A value missing from the table is written as the table's first word.
    return QString::fromLatin1(words[0].first);
}

// These words are the file's format: renaming one makes existing files fall back to the default
// for that key.
constexpr std::array<std::pair<const char*, HolidayCalendar>, 2> holidayWords { { { "none", HolidayCalendar::None },
    { "japan", HolidayCalendar::Japan } } };
constexpr std::array<std::pair<const char*, FirstWeekday>, 2> weekdayWords { { { "sunday", FirstWeekday::Sunday },
    { "monday", FirstWeekday::Monday } } };
constexpr std::array<std::pair<const char*, WeekdayLabels>, 2> labelWords { { { "english", WeekdayLabels::English },
    { "japanese", WeekdayLabels::Japanese } } };
constexpr std::array<std::pair<const char*, TitleText>, 4> titleWords { { { "month", TitleText::Month },
    { "year", TitleText::YearMonth }, { "era", TitleText::EraMonth }, { "english", TitleText::English } } };

constexpr std::array<std::pair<const char*, CellTextKind>, 5> cellTextWords { { { "holiday", CellTextKind::Holiday },
    { "sekki", CellTextKind::Sekki }, { "rokuyo", CellTextKind::Rokuyo }, { "lunar", CellTextKind::Lunar },
    { "moon", CellTextKind::Moon } } };

// The cell text as a comma-separated list of the words above, empty for
// none; a list with a word it does not know is no value. The file holds it
// quoted; typed in without quotes, QSettings reads it as a list, which is
// taken as well.
std::optional<CellTextKinds> cellTextOf(const QSettings& store)
{
    // The value is read directly rather than through textOf, because a list must be accepted here.
    const QVariant value = store.value(QStringLiteral("conventions/cellText"));
    QStringList words;
    // A list arrives whole and a non-empty string is split at commas. An empty string leaves no
    // words and gives the empty set. Any other type, a missing value included, is no value. For
    // example "holiday,moon" gives Holiday and Moon, while "holiday,,moon" holds an empty word and
    // is refused.
    if (value.typeId() == QMetaType::QStringList)
        words = value.toStringList();
    else if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        words = value.toString().split(u',');
    else if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    CellTextKinds kinds;
    for (const QString& word : words) {
        const auto known = std::find_if(
            cellTextWords.begin(), cellTextWords.end(), [&](const auto& w) { return word == QLatin1String(w.first); });
        if (known == cellTextWords.end())
            return std::nullopt;
        kinds.insert(known->second);
    }
    return kinds;
}

QString cellTextText(const CellTextKinds& kinds)
{
    QStringList words;
    // Words follow the table's order, not the set's, so the same kinds always write the same text.
    for (const auto& [word, kind] : cellTextWords)
        if (kinds.contains(kind))
            words << QString::fromLatin1(word);
    return words.join(u',');
}

std::optional<FontSpec> fontOf(const QSettings& store)
{
    // The font is one setting: a face without its height is no font.
    const auto name = textOf(store, "font/name");
    // The font is taken only with a non-empty name and a height from 1 to 1000; the style flags
    // default to false when absent.
    const auto height = integerOf(store, "font/height", 1, 1000);
    if (!name || name->isEmpty() || !height)
        return std::nullopt;
    FontSpec font;
    font.name = truncatedFontName(name->toStdString());
    // The file holds the height as a positive number; the FontSpec gets it negated, so 12 becomes
    // -12.
    font.height = -*height;
    font.bold = boolOf(store, "font/bold").value_or(false);
    font.italic = boolOf(store, "font/italic").value_or(false);
    font.underline = boolOf(store, "font/underline").value_or(false);
    font.strikeout = boolOf(store, "font/strikeout").value_or(false);
    // A missing or malformed colour gives the light scheme's text colour.
    font.color = colorOf(store, "font/color").value_or(clWindowText);
    return font;
}

} // namespace

// The caller owns the returned store: an INI file in the user scope, with organisation and
// application both "pluvane".
QSettings* openUserSettings()
{
    return new QSettings(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pluvane"), QStringLiteral("pluvane"));
}

RememberedSettings readRememberedSettings(const QSettings& store)
{
    RememberedSettings s;
    // A store that could not be read or parsed gives every default rather than a mix of read and
    // default values.
    if (store.status() != QSettings::NoError)
        return s;
    s.font = fontOf(store);
    // Each range bounds what is taken from the file: width 2 to 100, height 1 to 100, title size
    // 20 to 100.
    s.xtrack = integerOf(store, "cells/width", 2, 100).value_or(s.xtrack);
    s.ytrack = integerOf(store, "cells/height", 1, 100).value_or(s.ytrack);
    s.montrack = integerOf(store, "title/size", 20, 100).value_or(s.montrack);
    // Title position and pattern each take one of 0, 1 or 2.
    s.tukiiti = integerOf(store, "title/position", 0, 2).value_or(s.tukiiti);
    s.ptn = integerOf(store, "pattern", 0, 2).value_or(s.ptn);
    s.moncolor = colorOf(store, "colors/title").value_or(s.moncolor);
    s.weekcolor = colorOf(store, "colors/weekdays").value_or(s.weekcolor);
    s.linecolor = colorOf(store, "colors/lines").value_or(s.linecolor);
    CalendarConventions& c = s.conventions;
    c.holidays = choiceOf(store, "conventions/holidays", holidayWords).value_or(c.holidays);
    c.saturdayColored = boolOf(store, "conventions/saturdayColored").value_or(c.saturdayColored);
    c.saturdayColor = colorOf(store, "conventions/saturdayColor").value_or(c.saturdayColor);
    c.firstWeekday = choiceOf(store, "conventions/firstWeekday", weekdayWords).value_or(c.firstWeekday);
    c.weekdayLabels = choiceOf(store, "conventions/weekdayLabels", labelWords).value_or(c.weekdayLabels);
    c.titleText = choiceOf(store, "conventions/titleText", titleWords).value_or(c.titleText);
    c.cellText = cellTextOf(store).value_or(c.cellText);
    PageChoice& p = s.page;
    // An unknown paper word keeps the default paper; a missing key leaves it untouched as well.
    if (const auto paper = textOf(store, "page/paper"))
        p.paper = paperOfWord(paper->toStdString()).value_or(p.paper);
    p.landscape = boolOf(store, "page/landscape").value_or(p.landscape);
    p.miniMonths = boolOf(store, "page/miniMonths").value_or(p.miniMonths);
    p.sixWeeks = boolOf(store, "page/sixWeeks").value_or(p.sixWeeks);
    p.year = boolOf(store, "page/year").value_or(p.year);
    p.customWidthMm = integerOf(store, "page/width", minPageSideMm, maxPageSideMm).value_or(p.customWidthMm);
    p.customHeightMm = integerOf(store, "page/height", minPageSideMm, maxPageSideMm).value_or(p.customHeightMm);
    p.marginMm = integerOf(store, "page/margin", 0, maxMarginMm).value_or(p.marginMm);
    // A margin too wide for the sheet read with it is a bad value too; the
    // default fits every sheet.
    if (p.refusal())
        p.marginMm = PageChoice {}.marginMm;
    // Missing text gives an empty path, which means none.
    c.eventFile = textOf(store, "events/file").value_or(QString());
    s.saveFolder = textOf(store, "save/folder").value_or(QString());
    s.saveType = textOf(store, "save/type").value_or(QString());
    return s;
}

void writeRememberedSettings(QSettings& store, const RememberedSettings& s)
{
    // Clearing first drops keys this write leaves out, so the file never keeps a stale font or
    // path.
    store.clear();
    if (s.font) {
        // Every value, numbers and booleans included, is written as text, because the readers
        // accept only strings.
        store.setValue("font/name", QString::fromStdString(s.font->name));
        store.setValue("font/height", QString::number(s.font->characterHeight()));
        store.setValue("font/bold", s.font->bold ? "true" : "false");
        store.setValue("font/italic", s.font->italic ? "true" : "false");
        store.setValue("font/underline", s.font->underline ? "true" : "false");
        store.setValue("font/strikeout", s.font->strikeout ? "true" : "false");
        store.setValue("font/color", colorText(s.font->color));
    }
    store.setValue("cells/width", QString::number(s.xtrack));
    store.setValue("cells/height", QString::number(s.ytrack));
    store.setValue("title/size", QString::number(s.montrack));
    store.setValue("title/position", QString::number(s.tukiiti));
    store.setValue("pattern", QString::number(s.ptn));
    store.setValue("colors/title", colorText(s.moncolor));
    store.setValue("colors/weekdays", colorText(s.weekcolor));
    store.setValue("colors/lines", colorText(s.linecolor));
    const CalendarConventions& c = s.conventions;
    store.setValue("conventions/holidays", wordOf(c.holidays, holidayWords));
    store.setValue("conventions/saturdayColored", c.saturdayColored ? "true" : "false");
    store.setValue("conventions/saturdayColor", colorText(c.saturdayColor));
    store.setValue("conventions/firstWeekday", wordOf(c.firstWeekday, weekdayWords));
    store.setValue("conventions/weekdayLabels", wordOf(c.weekdayLabels, labelWords));
    store.setValue("conventions/titleText", wordOf(c.titleText, titleWords));
    store.setValue("conventions/cellText", cellTextText(c.cellText));
    const PageChoice& p = s.page;
    store.setValue("page/paper", QString::fromLatin1(paperWord(p.paper)));
    store.setValue("page/landscape", p.landscape ? "true" : "false");
    store.setValue("page/miniMonths", p.miniMonths ? "true" : "false");
    store.setValue("page/sixWeeks", p.sixWeeks ? "true" : "false");
    store.setValue("page/year", p.year ? "true" : "false");
    store.setValue("page/width", QString::number(p.customWidthMm));
    store.setValue("page/height", QString::number(p.customHeightMm));
    store.setValue("page/margin", QString::number(p.marginMm));
    // Empty paths are left out; the store was cleared, so they read back as empty.
    if (!c.eventFile.isEmpty())
        store.setValue("events/file", c.eventFile);
    if (!s.saveFolder.isEmpty())
        store.setValue("save/folder", s.saveFolder);
    if (!s.saveType.isEmpty())
        store.setValue("save/type", s.saveType);
    // This flushes the store to its file before returning.
    store.sync();
}

} // namespace pluvane
