// The user's events in the window: "予定ファイル..." in the conventions
// dialog chooses the file, its name is shown and can be cleared; every make
// reads it again, and a file that cannot be read stops the make with the
// error box and leaves the preview as it was.

#include "WindowDriver.h"

#include "picture/emf/EmfReader.h"
#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/RememberedSettings.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/SpinEdit.h"
#include "window/controls/TrackBar.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

using namespace pluvane;
using fixtures::child;
using fixtures::drawnTexts;
using fixtures::testServices;
using fixtures::whenModalOpens;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

std::vector<std::uint8_t> bytesOf(const Picture& picture)
{
    return { picture.bytes().begin(), picture.bytes().end() };
}

// What "作成" brought up: every box's object name and text, each closed with
// OK, and whether the window was disabled while a box was up.
struct MakeBoxes {
    QStringList names;
    QStringList texts;
    bool windowDisabled = true;
};

MakeBoxes pressMake(CalendarWindow& w)
{
    MakeBoxes boxes;
    // Polls only while the make runs: a box is up inside the click.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.names << box->objectName();
            boxes.texts << box->text();
            boxes.windowDisabled = boxes.windowDisabled && !w.isEnabled();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    poll.stop();
    return boxes;
}

// A file of one all-day event, iCalendar or CSV as its name says.
QByteArray oneEvent(const QString& file, const QString& date, const QString& text)
{
    if (!file.endsWith(".ics"))
        return (date + "," + text + "\n").toUtf8();
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:" + QString(date).remove('-')
        + "\r\nSUMMARY:" + text + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        .toUtf8();
}

Picture make(CalendarWindow& w)
{
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    return child<PreviewImage>(w, "Image1")->picture();
}

// Opens the conventions and, in them, chooses `path` with "予定ファイル..."
// (or clears the file when `path` is empty), reads the name shown, and
// confirms.
QString chooseEventFile(CalendarWindow& w, const QString& path)
{
    QString shown;
    bool done = false;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<CalendarConventionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (path.isEmpty()) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("clearEventFile"), Qt::LeftButton);
        } else {
            whenModalOpens([&](QWidget* chooser) {
                auto* files = qobject_cast<QFileDialog*>(chooser);
                ASSERT_NE(files, nullptr);
                EXPECT_EQ(files->objectName(), "eventFileDialog");
                // Typed, as the save dialog's tests do: a selection set
                // while the dialog still gathers its folder may be dropped.
                auto* field = files->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(field, nullptr);
                fixtures::typeOverName(files, field, path);
                QTest::keyClick(field, Qt::Key_Return);
            });
            auto* button = dialog->findChild<QPushButton*>("eventFile");
            EXPECT_EQ(button->text(), "予定ファイル...");
            QTest::mouseClick(button, Qt::LeftButton);
        }
        shown = dialog->findChild<QLabel*>("eventFileName")->text();
        QTest::mouseClick(
            dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
        done = true;
    });
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);
    EXPECT_TRUE(done);
    return shown;
}

} // namespace

TEST(CalendarWindowEvents, AChosenFileIsDrawnReadAgainAtEveryMakeAndCleared)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("予定.csv");
    writeText(file, "2027-05-12,職員会議\n2027-05-12,委員会\n");
    CalendarWindow w(testServices());
    w.show();
    child<SpinEdit>(w, "Spinyear")->setValue(2027);
    child<SpinEdit>(w, "Spinmon")->setValue(5);
    child<TrackBar>(w, "xtrack")->setPosition(100); // cells wide enough for the texts in full
    const Picture plain = make(w);
    const QString heightBefore = fixtures::caption(w, "Label4");

    EXPECT_EQ(chooseEventFile(w, file), "予定.csv");
    EXPECT_EQ(w.rememberedSettings().conventions.eventFile, file);
    // Chosen but not yet read: the preview says it is out of date.
    EXPECT_FALSE(child<QLabel>(w, "statusLine")->text().isEmpty());
    const Picture first = make(w);
    EXPECT_TRUE(drawnTexts(first).contains("職員会議")) << drawnTexts(first).join('|').toStdString();
    EXPECT_TRUE(drawnTexts(first).contains("委員会"));
    EXPECT_TRUE(child<QLabel>(w, "statusLine")->text().isEmpty());
    // Two lines of 8 pixels in each of six rows at least.
    EXPECT_GE(fixtures::caption(w, "Label4").mid(6).toInt(), heightBefore.mid(6).toInt() + 6 * 2 * 8);

    // Edited on disk, the file shows at the next make.
    writeText(file, "2027-05-12,職員会議\n2027-05-20,避難訓練\n");
    const QStringList second = drawnTexts(make(w));
    EXPECT_TRUE(second.contains("避難訓練")) << second.join('|').toStdString();
    EXPECT_FALSE(second.contains("委員会"));

    EXPECT_EQ(chooseEventFile(w, QString()), "なし");
    EXPECT_TRUE(w.rememberedSettings().conventions.eventFile.isEmpty());
    const Picture cleared = make(w);
    EXPECT_EQ(std::vector<std::uint8_t>(cleared.bytes().begin(), cleared.bytes().end()),
        std::vector<std::uint8_t>(plain.bytes().begin(), plain.bytes().end()));
}

// An events file that is malformed when chosen, or becomes malformed,
// unreadable or removed after a make: "作成" shows the error box naming the
// file and line, the preview stays what it was, and once the file is mended
// the next "作成" draws it.
TEST(CalendarWindowEvents, ABadFileShowsTheErrorBoxAndLeavesThePreview)
{
    const struct {
        const char* name;
        const char* file;
        bool spoiledAfterMaking; // else already bad when chosen
        std::function<void(const QString&)> spoil;
        const char* message; // after the folder
    } cases[] = {
        { "malformed when chosen", "予定.csv", false,
            [](const QString& path) { writeText(path, "日付,予定\n2027-05-12,職員会議\n2027-13-01,遠足\n"); },
            "予定.csv:3: '2027-13-01' is not a date." },
        { "malformed after a make", "予定.ics", true,
            [](const QString& path) {
                writeText(path,
                    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                    "DTSTART;VALUE=DATE:20271301\r\nSUMMARY:遠足\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
            },
            "予定.ics:5: 'DTSTART;VALUE=DATE:20271301' is not a date." },
        { "removed after a make", "予定.csv", true, [](const QString& path) { QFile::remove(path); },
            "予定.csv: cannot be read. (No such file or directory)" },
        { "a folder in its place", "予定.csv", true,
            [](const QString& path) {
                QFile::remove(path);
                QDir().mkdir(path);
            },
            "予定.csv: cannot be read. (Is a directory)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromUtf8(c.file));
        CalendarWindow w(testServices());
        w.show();
        child<SpinEdit>(w, "Spinyear")->setValue(2027);
        child<SpinEdit>(w, "Spinmon")->setValue(5);
        child<TrackBar>(w, "xtrack")->setPosition(100); // cells wide enough for the texts in full
        Picture before = make(w);
        if (c.spoiledAfterMaking) {
            writeText(file, oneEvent(file, "2027-05-12", "職員会議"));
            chooseEventFile(w, file);
            before = make(w);
            ASSERT_TRUE(drawnTexts(before).contains("職員会議"));
            c.spoil(file);
        } else {
            c.spoil(file);
            chooseEventFile(w, file);
        }
        const QString heightBefore = fixtures::caption(w, "Label4");

        const MakeBoxes boxes = pressMake(w);
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join('|').toStdString();
        EXPECT_EQ(boxes.names[0], "errorBox");
        EXPECT_EQ(boxes.texts[0], dir.path() + "/" + QString::fromUtf8(c.message));
        EXPECT_TRUE(boxes.windowDisabled);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_TRUE(w.madeflag);
        EXPECT_EQ(bytesOf(child<PreviewImage>(w, "Image1")->picture()), bytesOf(before));
        EXPECT_EQ(fixtures::caption(w, "Label4"), heightBefore);

        // Mended, the file is drawn at the next make.
        QDir().rmdir(file);
        writeText(file, oneEvent(file, "2027-05-20", "避難訓練"));
        const MakeBoxes none = pressMake(w);
        EXPECT_TRUE(none.texts.isEmpty()) << none.texts.join('|').toStdString();
        const QStringList drawn = drawnTexts(child<PreviewImage>(w, "Image1")->picture());
        EXPECT_TRUE(drawn.contains("避難訓練")) << drawn.join('|').toStdString();
        EXPECT_FALSE(drawn.contains("職員会議"));
    }
}

// A remembered file that has gone bad since: the first "作成" shows the
// error box and makes no picture; the window still makes one afterwards.
TEST(CalendarWindowEvents, ARememberedBadFileMakesNoPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("予定.csv");
    writeText(file, "2027-05-12,職員会議\n2027-05-12\n");
    const WindowServices services = testServices();
    {
        QSettings store(services.settingsPath, QSettings::IniFormat);
        store.setValue("events/file", file);
    }
    CalendarWindow w(services);
    w.show();
    ASSERT_EQ(w.rememberedSettings().conventions.eventFile, file);
    child<SpinEdit>(w, "Spinyear")->setValue(2027);
    child<SpinEdit>(w, "Spinmon")->setValue(5);
    child<TrackBar>(w, "xtrack")->setPosition(100);

    const MakeBoxes boxes = pressMake(w);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], file + ":2: the row has a date but no text.");
    EXPECT_FALSE(w.madeflag);
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->picture().isNull());

    writeText(file, "2027-05-12,職員会議\n");
    EXPECT_TRUE(pressMake(w).texts.isEmpty());
    EXPECT_TRUE(w.madeflag);
    EXPECT_TRUE(drawnTexts(child<PreviewImage>(w, "Image1")->picture()).contains("職員会議"));
}
