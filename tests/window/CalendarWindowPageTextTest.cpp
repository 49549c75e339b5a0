// The window's pages with lines beneath the day numbers: with an A4 page
// chosen in "詳細設定", the events of the chosen file and the 六曜 are drawn
// on the page; a year page, whose cells are too small, says it leaves them
// out.

#include "WindowDriver.h"
#include "support/FileContents.h"

#include "picture/emf/EmfReader.h"
#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pluvane;
using fixtures::child;
using fixtures::drawnTexts;
using fixtures::testServices;
using fixtures::whenModalOpens;

namespace {

// Clicks "Button1", which makes the picture, and returns what the preview then holds, so each call
// reflects the settings chosen before it.
Picture make(CalendarWindow& w)
{
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    return child<PreviewImage>(w, "Image1")->picture();
}

// Opens "詳細設定...", chooses `paper` (a year page when `year`), the 六曜
// and, with "予定ファイル...", the file `events`, and confirms.
void choosePageWithLines(CalendarWindow& w, const QString& paper, bool year, const QString& events)
{
    // Set only at the end of the handler: if an ASSERT inside the lambda fails, the lambda returns
    // early, done stays false, and the check after the click reports that the dialog was never
    // confirmed.
    bool done = false;
    // The handler is registered before "Button8" is clicked, because the click opens a modal
    // dialog and does not return until that dialog closes.
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<CalendarConventionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* papers = dialog->findChild<QComboBox*>("paper");
        papers->setCurrentIndex(papers->findText(paper));
        dialog->findChild<QCheckBox*>("yearPage")->setChecked(year);
        dialog->findChild<QCheckBox*>("cellTextRokuyo")->setChecked(true);
        // The file chooser is a second modal opened from inside the first, so its handler is
        // registered before "eventFile" is clicked, for the same reason as above.
        whenModalOpens([&](QWidget* chooser) {
            auto* files = qobject_cast<QFileDialog*>(chooser);
            ASSERT_NE(files, nullptr);
            auto* field = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(field, nullptr);
            fixtures::typeOverName(files, field, events);
            QTest::keyClick(field, Qt::Key_Return);
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("eventFile"), Qt::LeftButton);
        // Pressing OK closes the settings dialog, and only then does the click on "Button8"
        // return.
        QTest::mouseClick(
            dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
        done = true;
    });
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);
    EXPECT_TRUE(done);
}

} // namespace

TEST(CalendarWindowPageText, AnA4PageShowsTheEventsAndTheYearPageSaysItCannot)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("予定.csv");
    // Two events share 12 May and one is on 20 May, so each title should be drawn exactly once.
    ASSERT_TRUE(fixtures::writeFileContents(file, "2027-05-12,職員会議\n2027-05-12,委員会\n2027-05-20,遠足\n"));
    CalendarWindow w(testServices());
    w.show();
    child<SpinEdit>(w, "Spinyear")->setValue(2027);
    // May 2027 has 31 days, which fixes the sum checked below.
    child<SpinEdit>(w, "Spinmon")->setValue(5);
    choosePageWithLines(w, "A4", false, file);
    const Picture page = make(w);
    // The page size is in hundredths of a millimetre, so A4's 210 by 297 mm is 21000 by 29700.
    EXPECT_EQ(QSize(page.widthHmm(), page.heightHmm()), QSize(21000, 29700));
    const QStringList texts = drawnTexts(page);
    for (const char* line : { "職員会議", "委員会", "遠足" })
        EXPECT_EQ(texts.count(line), 1) << line;
    // Each of May's 31 days carries one of the six names, so their counts add up to 31 whatever
    // the order.
    EXPECT_EQ(texts.count("仏滅") + texts.count("大安") + texts.count("先勝") + texts.count("友引")
            + texts.count("先負") + texts.count("赤口"),
        31);
    // An empty status line means the month page raised no warning.
    EXPECT_EQ(child<QLabel>(w, "statusLine")->text().toStdString(), "");

    // The same file and 六曜 choice with the year page on, so any difference in the result comes
    // from the page kind alone.
    choosePageWithLines(w, "A4", true, file);
    const QStringList year = drawnTexts(make(w));
    EXPECT_FALSE(year.contains("職員会議"));
    EXPECT_EQ(child<QLabel>(w, "statusLine")->text().toStdString(), "年間のページには日付の下の表示と予定を描きません");
}
