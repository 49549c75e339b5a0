// Printing for real: "作成", Ctrl+P, and Enter in Qt's print dialog send the
// picture through a CUPS scheduler to a PDF printer; the printed page is the
// printer's paper with the calendar on it, or the paper of the page chosen.

#include "DesktopDriver.h"

#include "support/PrivateCups.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

class EndToEndPrint : public DesktopTest {
protected:
    EndToEndPrint() : DesktopTest({ "Xvfb", "xdotool", "pdfinfo", "pdftotext" }) {}

    // Starts pluvane in `home` printing through `cups`, presses "作成",
    // Ctrl+P and Enter in the print dialog, and waits up to 30 s for the
    // printed file; pdfinfo's report of it, or empty after a failure.
    // pluvane has ended when it returns.
    QString printWithKeys(const PrivateCups& cups, const QString& home, QMap<QString, QString> extra = {})
    {
        const VirtualDisplay& display = virtualDisplay();
        extra.insert("CUPS_SERVER", cups.server());
        extra.insert("LC_ALL", "C.UTF-8");
        extra.insert("LANG", "ja_JP.UTF-8");
        ChildProcess app;
        const QString window = startWithTheKeyboard(display, app, home, extra);
        EXPECT_FALSE(window.isEmpty()) << "pluvane's window did not show or take the keyboard";
        if (window.isEmpty())
            return {};
        press(display, { "Return" }); // "作成" has the focus
        press(display, { "ctrl+p" });
        const QString dialog = waitForWindow(display, "印刷");
        EXPECT_FALSE(dialog.isEmpty()) << "no print dialog";
        if (dialog.isEmpty() || !waitForFocus(display, dialog)) {
            ADD_FAILURE() << "the print dialog did not take the keyboard";
            return {};
        }
        press(display, { "Return" });
        for (int i = 0; i < 300 && !QFileInfo(cups.printedPath()).size(); ++i)
            QThread::msleep(100);
        EXPECT_GT(QFileInfo(cups.printedPath()).size(), 0) << "nothing was printed; the scheduler's log:\n"
                                                           << cups.errorLog();
        if (QFileInfo(cups.printedPath()).size() == 0)
            return {};
        const QString info = runProgram("pdfinfo", { cups.printedPath() }).out;
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
        const QString text = runProgram("pdftotext", { cups.printedPath(), "-" }).out;
        for (const char* word : { "SUN", "SAT", "1", "28" })
            EXPECT_TRUE(text.contains(word)) << word << " is not on the printed page: " << text.toStdString();
        app.terminate();
        app.waitForFinished(5000);
        return info;
    }
};

} // namespace

TEST_F(EndToEndPrint, CtrlPAndEnterPrintTheCalendarOnThePrintersPaper)
{
    PrivateCups cups;
    if (!cups.isUp())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNot();
    QTemporaryDir home; // no printer settings of the user's own
    const QString info = printWithKeys(cups, home.path());
    ASSERT_FALSE(info.isEmpty());
    // The queue's paper is A4.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 842(\.\d+)? pts)")))
        << info.toStdString();
}

TEST_F(EndToEndPrint, APageSetInTheSettingsPrintsOnItsPaper)
{
    PrivateCups cups;
    if (!cups.isUp())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNot();
    QTemporaryDir home;
    // A B5 month page, as the "詳細設定" dialog remembers it.
    const QString config = home.filePath("config");
    ASSERT_TRUE(QDir(config).mkpath("pluvane"));
    QFile ini(config + "/pluvane/pluvane.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[page]\npaper=b5\n");
    ini.close();
    const QString info = printWithKeys(cups, home.path(), { { "XDG_CONFIG_HOME", config } });
    ASSERT_FALSE(info.isEmpty());
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // JIS B5 is 182 x 257 mm, 515.9 x 728.5 points; the queue's printer
    // description gives its "JIS B5" as 518 x 727 points, which CUPS's
    // filters make the page. A4 or ISO B5 (498.9 x 708.7) are far off.
    EXPECT_NEAR(size.captured(1).toDouble(), 515.9, 2.5) << info.toStdString();
    EXPECT_NEAR(size.captured(2).toDouble(), 728.5, 2.5) << info.toStdString();
    RecordProperty("printedPageSize", size.captured(0).toStdString());
}
