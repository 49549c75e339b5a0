// What the window remembers between runs: each value read back as written,
// each bad value on its own replaced by its default, and the window started
// again on what it had when it was closed.

#include "WindowDriver.h"

#include "window/CalendarWindow.h"
#include "window/RememberedSettings.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/RadioGroup.h"
#include "window/controls/TrackBar.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pluvane;
using fixtures::caption;
using fixtures::child;
using fixtures::testServices;
using fixtures::whenModalOpens;

namespace {

// Builds one set of remembered settings with a chosen value for each field it touches; the tests
// below write it, read it back and compare, or start from it and spoil a single line.
RememberedSettings someSettings()
{
    RememberedSettings s;
    FontSpec font;
    font.name = "IPAPMincho";
    font.height = -20;
    font.bold = true;
    font.underline = true;
    font.color = rgbColor(0x12, 0x34, 0x56);
    s.font = font;
    s.xtrack = 2;
    s.ytrack = 100;
    s.montrack = 55;
    s.tukiiti = 2;
    s.ptn = 1;
    s.moncolor = clRed;
    s.weekcolor = rgbColor(0, 0x80, 0);
    s.linecolor = rgbColor(0xAB, 0xCD, 0xEF);
    s.conventions.holidays = HolidayCalendar::Japan;
    s.conventions.saturdayColored = true;
    s.conventions.saturdayColor = rgbColor(0, 0, 0xFF);
    s.conventions.firstWeekday = FirstWeekday::Monday;
    s.conventions.weekdayLabels = WeekdayLabels::Japanese;
    s.conventions.titleText = TitleText::EraMonth;
    s.conventions.cellText = { CellTextKind::Holiday, CellTextKind::Rokuyo, CellTextKind::Moon };
    s.page.paper = PagePaper::Custom;
    // The 120 mm width is what the margin cases below measure against: 120 less twice 45 leaves
    // the least of 30 mm.
    s.page.customWidthMm = 120;
    s.page.customHeightMm = 180;
    s.page.marginMm = 7;
    s.page.landscape = true;
    s.page.miniMonths = true;
    s.page.sixWeeks = true;
    s.page.year = true;
    // Both paths hold Japanese characters, so the round trip also carries non-ASCII text through
    // the ini file.
    s.conventions.eventFile = "/tmp/予定/school.ics";
    s.saveFolder = "/tmp/カレンダー";
    s.saveType = "PDF (*.pdf)";
    return s;
}

// Writes the text to edited.ini, a name apart from pluvane.ini, and returns its path; it uses
// EXPECT because gtest's ASSERT macros can only be used in functions returning void.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath("edited.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

} // namespace

TEST(RememberedSettings, ReadsBackWhatWasWritten)
{
    QTemporaryDir dir;
    const RememberedSettings written = someSettings();
    {
        // The store lives in its own block, so destroying it writes the file before a second
        // QSettings opens the same path to read it.
        QSettings store(dir.filePath("pluvane.ini"), QSettings::IniFormat);
        writeRememberedSettings(store, written);
    }
    QSettings store(dir.filePath("pluvane.ini"), QSettings::IniFormat);
    EXPECT_TRUE(readRememberedSettings(store) == written);
}

TEST(RememberedSettings, EachBadValueFallsBackToItsDefaultAlone)
{
    struct Case {
        const char* group;
        const char* line;                                // replaces the line of its key in that group
        std::function<void(RememberedSettings&)> expect; // what changes from the settings written
    };
    const RememberedSettings d; // the defaults
    // Each case swaps one line of the written file; the expected settings are the good ones with
    // only the field that case names changed, so a bad value that spoiled a neighbouring field
    // would fail the comparison.
    const Case cases[] = {
        { "[cells]", "width=1", [&](auto& s) { s.xtrack = d.xtrack; } },
        { "[cells]", "width=abc", [&](auto& s) { s.xtrack = d.xtrack; } },
        { "[cells]", "height=101", [&](auto& s) { s.ytrack = d.ytrack; } },
        { "[title]", "size=19", [&](auto& s) { s.montrack = d.montrack; } },
        { "[title]", "position=3", [&](auto& s) { s.tukiiti = d.tukiiti; } },
        { "[General]", "pattern=-1", [&](auto& s) { s.ptn = d.ptn; } },
        { "[General]", "pattern=1, 2", [&](auto& s) { s.ptn = d.ptn; } },
        { "[colors]", "title=red", [&](auto& s) { s.moncolor = d.moncolor; } },
        { "[colors]", "lines=#12345", [&](auto& s) { s.linecolor = d.linecolor; } },
        { "[conventions]", "holidays=china", [&](auto& s) { s.conventions.holidays = d.conventions.holidays; } },
        { "[conventions]", "saturdayColored=yes",
            [&](auto& s) { s.conventions.saturdayColored = d.conventions.saturdayColored; } },
        { "[conventions]", "titleText=", [&](auto& s) { s.conventions.titleText = d.conventions.titleText; } },
        { "[conventions]", "cellText=rokuyo,sun", [&](auto& s) { s.conventions.cellText = d.conventions.cellText; } },
        { "[conventions]", "cellText=rokuyo,", [&](auto& s) { s.conventions.cellText = d.conventions.cellText; } },
        // An empty list is the user's choice of none, not a bad value.
        { "[conventions]", "cellText=", [&](auto& s) { s.conventions.cellText = {}; } },
        { "[conventions]", "cellText=lunar,sekki",
            [&](auto& s) {
                // Both kinds are valid, so both replace the three that were written.
                s.conventions.cellText = { CellTextKind::Sekki, CellTextKind::Lunar };
            } },
        { "[page]", "paper=b6", [&](auto& s) { s.page.paper = d.page.paper; } },
        { "[page]", "paper=A4", [&](auto& s) { s.page.paper = d.page.paper; } },
        { "[page]", "landscape=1", [&](auto& s) { s.page.landscape = d.page.landscape; } },
        { "[page]", "year=yes", [&](auto& s) { s.page.year = d.page.year; } },
        { "[page]", "width=49", [&](auto& s) { s.page.customWidthMm = d.page.customWidthMm; } },
        { "[page]", "height=1501", [&](auto& s) { s.page.customHeightMm = d.page.customHeightMm; } },
        { "[page]", "margin=-1", [&](auto& s) { s.page.marginMm = d.page.marginMm; } },
        // 120 mm less twice 45 leaves 30 mm, the least; 46 leaves too little.
        { "[page]", "margin=45", [&](auto& s) { s.page.marginMm = 45; } },
        { "[page]", "margin=46", [&](auto& s) { s.page.marginMm = d.page.marginMm; } },
        // The font is one setting: without a usable height it is not taken.
        { "[font]", "height=0", [&](auto& s) { s.font.reset(); } },
        { "[font]", "color=#GGGGGG", [&](auto& s) { s.font->color = clWindowText; } },
    };
    const RememberedSettings good = someSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh folder per case keeps one case's edited file from reaching the next.
        QTemporaryDir dir;
        const QString path = dir.filePath("pluvane.ini");
        {
            QSettings store(path, QSettings::IniFormat);
            writeRememberedSettings(store, good);
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        file.close();
        // The key is the text before '=' plus '=': "width=49" gives "width=", which matches the
        // width line of [cells] as well as [page], so the group check below picks the right one.
        const QString key = QString::fromLatin1(c.line).section('=', 0, 0) + "=";
        QString group;
        int replaced = 0;
        for (QString& line : lines) {
            // Section headers are kept whole, such as "[page]", and compared with the case's group
            // as written.
            if (line.startsWith('['))
                group = line;
            // The post-increment counts every matching line but replaces only the first; the
            // assertion after the loop then demands exactly one match, so a key missing from the
            // group, or written twice in it, fails the case.
            if (group == QLatin1String(c.group) && line.startsWith(key) && replaced++ == 0)
                line = QString::fromLatin1(c.line);
        }
        ASSERT_EQ(replaced, 1) << lines.join("\n").toStdString();
        // Another file: QSettings keeps what it read of a file for as long as
        // the file's size and time look unchanged.
        QSettings store(writeFile(dir, lines.join('\n').toUtf8()), QSettings::IniFormat);
        // Start from the good settings and apply the case's one change.
        RememberedSettings expected = good;
        c.expect(expected);
        EXPECT_TRUE(readRememberedSettings(store) == expected);
    }
}

TEST(RememberedSettings, AFileThatCannotBeReadGivesTheDefaults)
{
    QTemporaryDir dir;
    // A folder where the file should be, and a file of binary garbage.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    // A folder named like the ini file cannot be read as one; the reader must still hand back the
    // defaults.
    QSettings folder(dir.filePath("folder.ini"), QSettings::IniFormat);
    EXPECT_TRUE(readRememberedSettings(folder) == RememberedSettings {});
    // The explicit length of 14 keeps every byte after the leading zero, where a plain C string
    // would end.
    const QString garbage = writeFile(dir, QByteArray("\x00\xff[\x01=\n\xfe\xfe=[[[\n", 14));
    QSettings broken(garbage, QSettings::IniFormat);
    EXPECT_TRUE(readRememberedSettings(broken) == RememberedSettings {});
}

TEST(RememberedSettings, TheWindowStartsOnWhatItHadWhenClosed)
{
    // Both windows get the same services, so the second reads the store the first one wrote.
    const WindowServices services = testServices();
    QString readoutX;
    {
        CalendarWindow first(services);
        first.show();
        auto* xtrack = child<TrackBar>(first, "xtrack");
        xtrack->setFocus();
        QTest::keyClick(xtrack, Qt::Key_PageUp); // to 12
        child<RadioGroup>(first, "ptn")->setItemIndex(2);
        first.linecolor = clRed;
        // The first window's Label3 text is kept so the second can be checked against it, whatever
        // it shows.
        readoutX = caption(first, "Label3");
        // The first window is closed and destroyed at the end of its block, before the second is
        // built, so whatever it stores on closing is on file when the second reads.
        first.close();
    }
    CalendarWindow again(services);
    EXPECT_EQ(child<TrackBar>(again, "xtrack")->position(), 12);
    EXPECT_EQ(caption(again, "Label1"), "X= 12");
    EXPECT_EQ(caption(again, "Label3"), readoutX);
    EXPECT_EQ(again.settings().ptn, 2);
    EXPECT_EQ(again.settings().linecolor, clRed);
    // The year comes from today's date, not from the store.
    EXPECT_EQ(again.settings().year, QDate::currentDate().year());
}

TEST(RememberedSettings, RestoringTheDefaultsPutsEverySettingBack)
{
    WindowServices services = testServices();
    {
        // The settings are written to the services' store before the window is built, so the
        // window starts from them; the checks that follow confirm it took them.
        QSettings store(services.settingsPath, QSettings::IniFormat);
        writeRememberedSettings(store, someSettings());
    }
    CalendarWindow w(services);
    const CalendarSettings remembered = w.settings();
    EXPECT_EQ(remembered.font.name, "IPAPMincho");
    EXPECT_EQ(remembered.xtrack, 2);
    EXPECT_EQ(remembered.titleText, TitleText::EraMonth);
    EXPECT_TRUE(remembered.cellText.contains(CellTextKind::Rokuyo));

    // The handler is set before the click that opens the dialog: it presses the restore-defaults
    // button, then accepts, so the window gets the defaults back.
    whenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<CalendarConventionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* defaults = dialog->findChild<QPushButton*>("restoreDefaults");
        ASSERT_NE(defaults, nullptr);
        EXPECT_EQ(defaults->text().toStdString(), "既定に戻す(&D)");
        defaults->click();
        dialog->accept();
    });
    // The handler asserts that the modal is the conventions dialog, so this button is the one that
    // opens it.
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);

    // A window from another testServices() call gives the settings that w must now match.
    CalendarWindow fresh(testServices());
    EXPECT_TRUE(w.rememberedSettings() == RememberedSettings {});
    const CalendarSettings a = w.settings(), b = fresh.settings();
    EXPECT_TRUE(a.font == b.font);
    EXPECT_EQ(a.daycolor, b.daycolor);
    EXPECT_EQ(a.xtrack, b.xtrack);
    EXPECT_EQ(a.titleText, b.titleText);
    EXPECT_EQ(a.holidays, b.holidays);
    // After the restore, no kind of cell text is left at all.
    EXPECT_TRUE(a.cellText.empty());
    // The X readout shows the restored cell width too, not just the stored setting.
    EXPECT_EQ(caption(w, "Label1"), "X= 10");
}
