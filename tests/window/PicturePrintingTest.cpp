// Printing: the picture as it would be saved, on one page, at its true size
// in the middle of the printable area, or shrunk to fit it.

#include "WindowDriver.h"

#include "layout/Errors.h"
#include "picture/MakePage.h"
#include "support/Process.h"
#include "support/WorkedPicture.h"
#include "window/CalendarWindow.h"
#include "window/PicturePrinting.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pluvane;
using namespace pluvane::fixtures;

TEST(PicturePrinting, PlacesAtTrueSizeCentredOrShrunkToFitKeepingItsShape)
{
    struct Case {
        QSizeF size;
        QRectF area;
        QRectF placed;
    };
    const Case cases[] = {
        { { 100, 50 }, { 0, 0, 200, 300 }, { 50, 125, 100, 50 } },    // true size, centred
        { { 200, 300 }, { 10, 20, 200, 300 }, { 10, 20, 200, 300 } }, // exactly the area
        { { 400, 100 }, { 0, 0, 200, 300 }, { 0, 125, 200, 50 } },    // too wide: halved
        { { 100, 600 }, { 0, 0, 200, 300 }, { 75, 0, 50, 300 } },     // too tall: halved
    };
    for (const Case& c : cases) {
        const QRectF placed = placedOnThePage(c.size, c.area);
        EXPECT_EQ(placed, c.placed) << c.size.width() << "x" << c.size.height();
    }
}

TEST(PicturePrinting, PrintsOnePageWithThePictureAtItsTrueSizeInTheMiddle)
{
    for (const char* program : { "pdfinfo", "pdftoppm" })
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is missing; scripts/setup.sh --test installs poppler-utils";
    QTemporaryDir dir;
    const Picture picture = madeMarch1998().picture;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printPicture(printer, picture);

    const QString info = runProgram("pdfinfo", { dir.filePath("printed.pdf") }).out;
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\))")))
        << info.toStdString();

    // The ink's box at 254 dpi, ten dots a millimetre. The picture's outer
    // rules are its frame's left, right and bottom edges (the title band
    // above has no rule), around the page's middle.
    ASSERT_EQ(runProgram(
                  "pdftoppm", { "-r", "254", "-png", "-singlefile", dir.filePath("printed.pdf"), dir.filePath("page") })
                  .status,
        0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    const double width = picture.widthHmm() / 100.0;
    const double height = picture.heightHmm() / 100.0;
    EXPECT_NEAR(ink.left() / 10.0, (210 - width) / 2, 0.3);
    EXPECT_NEAR((ink.right() + 1) / 10.0, (210 + width) / 2, 0.3);
    EXPECT_NEAR((ink.bottom() + 1) / 10.0, (297 + height) / 2, 0.3);
    EXPECT_GE(ink.top() / 10.0, (297 - height) / 2 - 0.1);
}

// The box of the dark pixels of a printed PDF's page at 254 dpi, in
// millimetres.
QRectF inkOfPrintedPage(const QString& pdf, const QString& folder)
{
    EXPECT_EQ(runProgram("pdftoppm", { "-r", "254", "-png", "-singlefile", pdf, folder + "/page" }).status, 0);
    const QImage page(folder + "/page.png");
    EXPECT_FALSE(page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return QRectF(ink.left() / 10.0, ink.top() / 10.0, ink.width() / 10.0, ink.height() / 10.0);
}

TEST(PicturePrinting, APageSetsThePaperAndFillsIt)
{
    for (const char* program : { "pdfinfo", "pdftoppm" })
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is missing; scripts/setup.sh --test installs poppler-utils";
    // JIS B5 both ways, and a sheet of the user's own given wider than tall.
    const struct {
        int width, height; // the paper as set, 0.1 mm
        bool landscape;
        QSizeF sheet; // the printed sheet, mm
    } cases[] = {
        { 1820, 2570, false, { 182, 257 } },
        { 1820, 2570, true, { 257, 182 } },
        { 1480, 1000, false, { 148, 100 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("%1 x %2%3").arg(c.width).arg(c.height).arg(c.landscape ? " landscape" : "").toStdString());
        PageSettings b5;
        b5.paper = { c.width, c.height };
        b5.landscape = c.landscape;
        CalendarSettings march;
        march.year = 2027;
        march.month = 3;
        march.titlemonth = 3;
        const QtTextMeasurer measurer;
        const Picture page = makePage(march, b5, measurer).picture;

        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("printed.pdf"));
        // Another paper and margins than the page's, as a last print may leave.
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        choosePaperFor(printer, b5);
        printPicture(printer, page);

        const QString info = runProgram("pdfinfo", { dir.filePath("printed.pdf") }).out;
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
        const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
        ASSERT_TRUE(match.hasMatch()) << info.toStdString();
        // JIS B5, 182 x 257 mm, is 515.9 x 728.5 points, which Qt's PDF
        // writer rounds to whole points.
        const QSizeF sheet = c.sheet;
        EXPECT_NEAR(match.captured(1).toDouble(), sheet.width() * 72 / 25.4, 0.6);
        EXPECT_NEAR(match.captured(2).toDouble(), sheet.height() * 72 / 25.4, 0.6);
        // At its true size: the grid's outer rules on the page's 10 mm
        // margins at the sides and the bottom (the title band has no rule).
        const QRectF ink = inkOfPrintedPage(dir.filePath("printed.pdf"), dir.path());
        EXPECT_NEAR(ink.left(), 10, 0.5);
        EXPECT_NEAR(ink.right(), sheet.width() - 10, 0.5);
        EXPECT_NEAR(ink.bottom(), sheet.height() - 10, 0.5);
        EXPECT_GE(ink.top(), 10 - 0.1);
    }
}

TEST(PicturePrinting, APrinterThatCannotBeDrawnOnIsNamedInTheError)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-folder/printed.pdf");
    try {
        printPicture(printer, madeMarch1998().picture);
        ADD_FAILURE() << "printing into a missing folder succeeded";
    } catch (const EPrintError& e) {
        EXPECT_EQ(std::string(e.what()), "ﾌﾟﾘﾝﾀ /nonexistent-folder/printed.pdf に印刷できません");
    }
}

TEST(PicturePrinting, PrintBeforeMakeSaysSoAndOpensNoDialog)
{
    CalendarWindow w(testServices());
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A dialog that opened would hold the key press in its exec(): it is
    // closed after a while, and counted.
    bool dialogOpened = false;
    QTimer::singleShot(500, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_P, Qt::ControlModifier);
    QTest::qWait(600);
    EXPECT_EQ(child<QLabel>(w, "statusLine")->text().toStdString(), "印刷の前に「作成」を押してください");
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(child<QPushButton>(w, "Button9")->text().toStdString(), "印刷...");
}
