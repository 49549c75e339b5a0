// Pages in the window: the page chosen in "詳細設定", made by "作成" at the
// sheet's size, previewed, saved and copied in every format at that size,
// remembered between runs, and the paper it sets for printing.

#include "WindowDriver.h"

#include "support/FileContents.h"
#include "support/Process.h"

#include "picture/Picture.h"
#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/RadioGroup.h"
#include "window/controls/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pluvane;
using fixtures::child;
using fixtures::fileContents;
using fixtures::runProgram;
using fixtures::testServices;
using fixtures::typeIntoSaveDialog;
using fixtures::whenModalOpens;

namespace {

// Drives the page settings of CalendarWindow end to end. choosePage fills the conventions dialog
// opened by Button8, and make presses Button1 and returns the preview's picture. The tests then
// check the picture's sheet in 0.01 mm, the preview box it is fitted into, the files written
// through Button3 and the clipboard after Button4. They also check the settings a new window reads
// back and the print dialog's paper after Button9. PageEdits carries one choice for the dialog.
// PDFs are measured with poppler's pdfinfo and pdftotext, and tests needing them are skipped when
// absent.
struct PageEdits {
    PageEdits(QString paper, bool landscape = false, bool year = false, int titleText = 0)
        : paper(std::move(paper))
        , landscape(landscape)
        , year(year)
        , titleText(titleText)
    {
    }

    QString paper; // as the list shows it
    bool landscape;
    bool year;
    int titleText; // the title form's place in its list
};

// Opens "詳細設定...", chooses the page and the title form, and confirms.
void choosePage(CalendarWindow& w, const PageEdits& e)
{
    // Runs while the dialog is modal, during the Button8 click below. It asserts that the paper is
    // in the list before choosing it, sets orientation 1 for landscape or 0 for portrait, and
    // presses OK.
    whenModalOpens([e](QWidget* modal) {
        auto* dialog = qobject_cast<CalendarConventionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* paper = dialog->findChild<QComboBox*>("paper");
        ASSERT_GE(paper->findText(e.paper), 0) << e.paper.toStdString();
        paper->setCurrentIndex(paper->findText(e.paper));
        dialog->findChild<RadioGroup*>("orientation")->setItemIndex(e.landscape ? 1 : 0);
        dialog->findChild<QCheckBox*>("yearPage")->setChecked(e.year);
        dialog->findChild<RadioGroup*>("titleText")->setItemIndex(e.titleText);
        dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);
}

Picture make(CalendarWindow& w)
{
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    // Read after the click, so this is the picture just made; it is null when the make failed.
    return child<PreviewImage>(w, "Image1")->picture();
}

QSize sheetHmm(const Picture& picture)
{
    return { picture.widthHmm(), picture.heightHmm() };
}

QByteArray bytesOf(const Picture& picture)
{
    // Copies the picture's bytes into a QByteArray so that two makes, or a make and the
    // clipboard's EMF, can be compared directly.
    return QByteArray(reinterpret_cast<const char*>(picture.bytes().data()), qsizetype(picture.bytes().size()));
}

// A PDF's first page in points, as poppler reads it.
QSizeF pdfPageSize(const QString& path)
{
    const QString info = runProgram("pdfinfo", { path }).out;
    // pdfinfo prints the first page as width x height in points. Without a match the captures are
    // empty, and the size comes back as 0 x 0 beside a failed expectation.
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    EXPECT_TRUE(match.hasMatch()) << info.toStdString();
    return { match.captured(1).toDouble(), match.captured(2).toDouble() };
}

// 72 points to the inch over 25.4 mm, about 2.835; A4's 210 mm is 595.3 points.
constexpr double pointsPerMm = 72 / 25.4;

} // namespace

TEST(CalendarWindowPage, MakeDrawsThePageAtTheSheetsSizeScaledIntoThePreview)
{
    struct Case {
        PageEdits edits;
        QSize sheet;   // 0.01 mm
        QSize preview; // the preview box, in the window's design pixels
    };
    // The preview box is at most 280 x 210 and keeps the sheet's shape, truncated. A4 portrait
    // gives 210 * 21000 / 29700 = 148.5, so 148 wide; landscape gives 280 * 21000 / 29700 =
    // 197.98, so 197; B5 landscape gives 198.3, so 198; はがき gives 141.9, so 141.
    const Case cases[] = {
        { { "A4" }, { 21000, 29700 }, { 148, 210 } },
        { { "A4", true }, { 29700, 21000 }, { 280, 197 } },
        { { "B5", true }, { 25700, 18200 }, { 280, 198 } },
        { { "はがき", false, true }, { 10000, 14800 }, { 141, 210 } },
    };
    for (const Case& c : cases) {
        // Names the paper in any failure, since one loop covers four windows.
        SCOPED_TRACE(c.edits.paper.toStdString() + (c.edits.landscape ? " landscape" : ""));
        CalendarWindow w(testServices());
        w.show();
        choosePage(w, c.edits);
        const Picture page = make(w);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(sheetHmm(page), c.sheet);
        EXPECT_EQ(child<PreviewImage>(w, "Image1")->geometry(), QRect(QPoint(24, 32), c.preview));
    }
}

TEST(CalendarWindowPage, ChoosingAPageDimsThePreviewAndNoPageMakesThePictureAsBefore)
{
    CalendarWindow w(testServices());
    w.show();
    const QByteArray picture = bytesOf(make(w));
    auto* status = child<QLabel>(w, "statusLine");

    // Choosing a page marks the old preview as out of date and asks for a make in the status line,
    // until the next make clears it.
    choosePage(w, { "A4" });
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->isOutOfDate());
    EXPECT_EQ(status->text().toStdString(), "作成を押すと更新されます");
    EXPECT_EQ(sheetHmm(make(w)), QSize(21000, 29700));
    EXPECT_FALSE(child<PreviewImage>(w, "Image1")->isOutOfDate());

    choosePage(w, { "A4", true });
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->isOutOfDate());
    // Back to no page, the make gives, byte for byte, the picture made before any page was chosen.
    choosePage(w, { "なし" });
    EXPECT_EQ(bytesOf(make(w)), picture);
}

TEST(CalendarWindowPage, SavesThePageInEveryFormatAtTheSheetsSize)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo is missing; scripts/setup.sh --test installs poppler-utils";
    QTemporaryDir dir;
    CalendarWindow w(testServices());
    w.show();
    child<SpinEdit>(w, "Spinyear")->setValue(2027);
    child<SpinEdit>(w, "Spinmon")->setValue(3);
    choosePage(w, { "A4" });
    make(w);

    // One save per file name. typeIntoSaveDialog queues the name for the dialog that Button3
    // opens, and the names differ only in their extension.
    for (const char* name : { "march.pdf", "march.svg", "march.png", "march.emf", "march.wmf" }) {
        typeIntoSaveDialog(dir.filePath(name));
        QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
        ASSERT_TRUE(QFileInfo::exists(dir.filePath(name))) << name;
    }
    const QSizeF pdf = pdfPageSize(dir.filePath("march.pdf"));
    // Within 0.05 point of 595.28 x 841.89 points.
    EXPECT_NEAR(pdf.width(), 210 * pointsPerMm, 0.05);
    EXPECT_NEAR(pdf.height(), 297 * pointsPerMm, 0.05);
    EXPECT_TRUE(fileContents(dir.filePath("march.svg")).contains(R"(width="210.00mm" height="297.00mm")"));
    // The PNG at 300 dots per inch, which its pHYs says.
    const QImage png(dir.filePath("march.png"));
    // 210 mm at 300 dots per inch is 210 / 25.4 * 300 = 2480.3 pixels and 297 mm is 3507.9,
    // rounded to 2480 x 3508; 300 dots per inch is 11811 dots a metre.
    EXPECT_EQ(png.size(), QSize(2480, 3508));
    EXPECT_EQ(png.dotsPerMeterX(), 11811);
    // The EMF read back from the file carries the sheet's 21000 x 29700 frame.
    EXPECT_EQ(sheetHmm(Picture::fromEmfBytes([&] {
        const QByteArray emf = fileContents(dir.filePath("march.emf"));
        return std::vector<std::uint8_t>(emf.begin(), emf.end());
    }())),
        QSize(21000, 29700));
    // The placeable WMF's box (left, top, right, bottom) in its units per inch.
    const QByteArray wmf = fileContents(dir.filePath("march.wmf"));
    // The placeable header keeps its box in four little-endian 16-bit words from byte 6 and its
    // units per inch at byte 14, so 16 bytes are needed before reading.
    ASSERT_GE(wmf.size(), 16);
    auto word = [&](int at) { return qint16(quint8(wmf[at]) | quint8(wmf[at + 1]) << 8); };
    // (right - left) * 25.4 / units per inch gives the width in mm, and (bottom - top) the height;
    // each must be within 0.1 mm of A4.
    EXPECT_NEAR((word(10) - word(6)) * 25.4 / word(14), 210, 0.1);
    EXPECT_NEAR((word(12) - word(8)) * 25.4 / word(14), 297, 0.1);
}

TEST(CalendarWindowPage, TheYearPageShowsTheTwelveMonthsUnderTheYear)
{
    for (const char* program : { "pdfinfo", "pdftotext" })
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is missing; scripts/setup.sh --test installs poppler-utils";
    QTemporaryDir dir;
    CalendarWindow w(testServices());
    w.show();
    child<SpinEdit>(w, "Spinyear")->setValue(2027);
    child<SpinEdit>(w, "Spinmon")->setValue(5);
    choosePage(w, { "A4", true, true, 1 }); // the titles as "2027年1月"
    make(w);
    QString offered;
    // offered receives the name the save dialog suggests, which for a year page is the year alone
    // even though the month box says 5.
    typeIntoSaveDialog(dir.filePath("year.pdf"), &offered);
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_EQ(offered, "2027"); // a year page is named by its year

    const QSizeF pdf = pdfPageSize(dir.filePath("year.pdf"));
    EXPECT_NEAR(pdf.width(), 297 * pointsPerMm, 0.05);
    EXPECT_NEAR(pdf.height(), 210 * pointsPerMm, 0.05);
    const QString text = runProgram("pdftotext", { dir.filePath("year.pdf"), "-" }).out;
    // Each month's title must appear exactly once; 2027年1月 is not a substring of 2027年10月, so the
    // counts do not overlap.
    for (int month = 1; month <= 12; ++month) {
        const QString title = QStringLiteral("2027年%1月").arg(month);
        EXPECT_EQ(text.count(title), 1) << title.toStdString() << " in:\n" << text.toStdString();
    }
    // The page's own title is the year alone.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)2027年(\\s|$)")))) << text.toStdString();
}

TEST(CalendarWindowPage, CopyPutsThePageOnTheClipboardAtTheSheetsSize)
{
    CalendarWindow w(testServices());
    w.show();
    choosePage(w, { "B5" });
    const Picture page = make(w);
    // Button4 copies the B5 portrait page, 182 x 257 mm.
    QTest::mouseClick(child<QPushButton>(w, "Button4"), Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray emf = data->data("image/emf");
    EXPECT_EQ(sheetHmm(Picture::fromEmfBytes(std::vector<std::uint8_t>(emf.begin(), emf.end()))), QSize(18200, 25700));
    // The clipboard's EMF is the made picture's bytes, unchanged.
    EXPECT_EQ(emf, bytesOf(page));
    EXPECT_TRUE(data->data("image/svg+xml").contains(R"(width="182.00mm" height="257.00mm")"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    ASSERT_GT(png.dotsPerMeterX(), 0);
    // The physical size comes from the PNG's density: pixels * 1000 / dots per metre gives
    // millimetres, within 0.5 mm of B5.
    EXPECT_NEAR(png.width() * 1000.0 / png.dotsPerMeterX(), 182, 0.5);
    EXPECT_NEAR(png.height() * 1000.0 / png.dotsPerMeterY(), 257, 0.5);
}

// The user's own sheet and margin: ユーザー定義 100 x 148 mm with 5 mm
// margins gives a PDF of that size whose grid starts 5 mm in: its seven
// equal columns span the 90 mm between the margins, each day number centred
// in its column, and nothing is drawn on the margins.
TEST(CalendarWindowPage, TheUsersOwnSheetAndMarginMakeAPageOfThatSize)
{
    for (const char* program : { "pdfinfo", "pdftotext" })
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is missing; scripts/setup.sh --test installs poppler-utils";
    QTemporaryDir dir;
    CalendarWindow w(testServices());
    w.show();
    child<SpinEdit>(w, "Spinyear")->setValue(2027);
    child<SpinEdit>(w, "Spinmon")->setValue(3); // from Monday the 1st, five weeks
    // Sets ユーザー定義 with a 100 x 148 mm sheet, 5 mm margins and title form 3 in the dialog that
    // Button8 opens below.
    whenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<CalendarConventionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* paper = dialog->findChild<QComboBox*>("paper");
        paper->setCurrentIndex(paper->findText("ユーザー定義"));
        dialog->findChild<SpinEdit*>("pageWidth")->setValue(100);
        dialog->findChild<SpinEdit*>("pageHeight")->setValue(148);
        dialog->findChild<SpinEdit*>("margin")->setValue(5);
        dialog->findChild<RadioGroup*>("titleText")->setItemIndex(3); // "March", no number
        dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);
    // 100 x 148 mm is 10000 x 14800 in 0.01 mm.
    EXPECT_EQ(sheetHmm(make(w)), QSize(10000, 14800));
    const QString pdf = dir.filePath("card.pdf");
    typeIntoSaveDialog(pdf);
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf));

    const QSizeF size = pdfPageSize(pdf);
    EXPECT_NEAR(size.width() / pointsPerMm, 100, 0.05);
    EXPECT_NEAR(size.height() / pointsPerMm, 148, 0.05);
    // With -bbox, pdftotext writes each word with its box in points from the page's top-left
    // corner, which the expression below reads.
    const auto run = runProgram("pdftotext", { "-bbox", pdf, "-" });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    // Seven columns share 100 - 2 * 5 = 90 mm, about 12.86 mm each.
    const double columnMm = 90.0 / 7;
    int days = 0;
    double top = 1e9;
    for (auto m = word.globalMatch(run.out); m.hasNext();) {
        const auto match = m.next();
        const double xMin = match.captured(1).toDouble() / pointsPerMm,
                     yMin = match.captured(2).toDouble() / pointsPerMm;
        const double xMax = match.captured(3).toDouble() / pointsPerMm,
                     yMax = match.captured(4).toDouble() / pointsPerMm;
        const QString text = match.captured(5);
        SCOPED_TRACE(text.toStdString());
        // Every word, number or not, must lie within the margins, 5 to 95 mm across and 5 to 143
        // mm down, with 0.2 mm of slack.
        top = qMin(top, yMin);
        EXPECT_GE(xMin, 5 - 0.2);
        EXPECT_GE(yMin, 5 - 0.2);
        EXPECT_LE(xMax, 95 + 0.2);
        EXPECT_LE(yMax, 143 + 0.2);
        bool number = false;
        const int day = text.toInt(&number);
        // Only 1 to 31 count as day numbers; with a title that carries no number, exactly the 31
        // days of March remain.
        if (!number || day < 1 || day > 31)
            continue;
        ++days;
        const int column = day % 7; // the 1st a Monday, in the second column of weeks from Sunday
        // Day 1 sits in column 1, its centre expected at 5 + 1.5 * 12.86 = 24.3 mm within 0.6 mm;
        // day 7, a Sunday, wraps to column 0.
        EXPECT_NEAR((xMin + xMax) / 2, 5 + (column + 0.5) * columnMm, 0.6);
    }
    EXPECT_EQ(days, 31);
    // The title's box starts at the top margin's edge (5.00 mm measured).
    EXPECT_NEAR(top, 5, 0.3);
}

TEST(CalendarWindowPage, ThePageIsRememberedBetweenRuns)
{
    const WindowServices services = testServices();
    {
        CalendarWindow first(services);
        first.show();
        // はがき landscape as a year page, chosen in one window and read back by a second window
        // built from the same services.
        choosePage(first, { "はがき", true, true });
        first.close();
    }
    CalendarWindow again(services);
    const std::optional<PageSettings> page = again.pageSettings();
    ASSERT_TRUE(page.has_value());
    // The paper is kept in 0.1 mm, so 100 x 148 mm is 1000 x 1480, and it stays unrotated, with
    // landscape stored on its own.
    EXPECT_EQ(page->paper, (PaperSize { 1000, 1480 }));
    EXPECT_TRUE(page->landscape);
    EXPECT_EQ(page->layout, PageLayout::Year);
}

TEST(CalendarWindowPage, ThePrintDialogOpensOnThePagesPaperAndOrientation)
{
    struct Case {
        PageEdits edits; // none: no page
        std::optional<QPageSize::PageSizeId> paper;
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {
        { { "B5" }, QPageSize::JisB5, QPageLayout::Portrait },
        { { "A3", true }, QPageSize::A3, QPageLayout::Landscape },
        { { "はがき" }, QPageSize::Postcard, QPageLayout::Portrait },
        // Without a page the printer keeps its own paper.
        { { "なし" }, std::nullopt, QPageLayout::Portrait },
    };
    // The machine's own printers are none of the test's business.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // Read after CUPS_SERVER is pointed away, so this is the paper a printer has when there is no
    // server to ask.
    const QPageSize ownPaper = QPrinter(QPrinter::HighResolution).pageLayout().pageSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits.paper.toStdString());
        CalendarWindow w(testServices());
        w.show();
        choosePage(w, c.edits);
        make(w);
        // Filled by the handler while the print dialog from Button9 is modal; the dialog is then
        // rejected, so nothing is printed.
        std::optional<QPageLayout> offered;
        whenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            offered = dialog->printer()->pageLayout();
            dialog->reject();
        });
        QTest::mouseClick(child<QPushButton>(w, "Button9"), Qt::LeftButton);
        ASSERT_TRUE(offered.has_value());
        // With no page the dialog keeps the printer's own paper; otherwise it must offer the
        // page's paper and orientation.
        EXPECT_EQ(offered->pageSize().id(), c.paper.value_or(ownPaper.id()));
        EXPECT_EQ(offered->orientation(), c.orientation);
    }
}
