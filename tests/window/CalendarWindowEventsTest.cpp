// The user's events in the window: "予定ファイル..." in the conventions
// dialog chooses the file, its name is shown and can be cleared; every make
// reads it again.

#include "WindowDriver.h"

#include "picture/emf/EmfReader.h"
#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/RememberedSettings.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/SpinEdit.h"
#include "window/controls/TrackBar.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pluvane;
using fixtures::child;
using fixtures::testServices;
using fixtures::whenModalOpens;

namespace {

QStringList drawnTexts(const Picture& picture)
{
    const auto document = readEmf(picture.bytes());
    EXPECT_TRUE(document.has_value());
    QStringList texts;
    for (const EmfRecord& record : document ? document->records : std::vector<EmfRecord> {})
        if (const auto* t = std::get_if<EmfExtTextOut>(&record))
            texts << QString::fromStdU16String(t->text);
    return texts;
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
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
