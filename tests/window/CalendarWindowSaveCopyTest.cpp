// Saving and copying the made picture, and what they do before the first
// make or when the file cannot be written.

#include "WindowDriver.h"

#include "support/PictureBytes.h"

#include "picture/output/PictureSaving.h"
#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/controls/TrackBar.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

using namespace pluvane;
using fixtures::bytesOf;
using fixtures::caption;
using fixtures::child;
using fixtures::fileContents;
using fixtures::testServices;
using fixtures::typeIntoSaveDialog;
using fixtures::whenModalOpens;

TEST(CalendarWindow, SaveAndCopyBeforeTheFirstMakeSaySoAndDoNothingElse)
{
    CalendarWindow w(testServices());
    w.show();
    // Kept so the end of the test can show that "Button4" left the clipboard untouched.
    const QByteArray clipboardBefore = QApplication::clipboard()->text().toUtf8();
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(w, "statusLine")->text().toStdString(), "保存の前に「作成」を押してください");
    QTest::mouseClick(child<QPushButton>(w, "Button4"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(w, "statusLine")->text().toStdString(), "コピーの前に「作成」を押してください");
    // No modal widget is open, so "Button3" did not open the save dialog either.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(w.madeflag);
    EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), clipboardBefore);
}

TEST(CalendarWindow, ThePreviewIsMarkedWhileTheSettingsDifferFromItsPicture)
{
    CalendarWindow w(testServices());
    w.show();
    auto* preview = child<PreviewImage>(w, "Image1");
    auto* status = child<QLabel>(w, "statusLine");
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(preview->isOutOfDate());
    // A grab of the up-to-date preview, used to show below that the out-of-date one is drawn
    // differently.
    const QImage fresh = preview->grab().toImage();

    // A step of a slider, a pattern, a colour: each marks the preview.
    auto* xtrack = child<TrackBar>(w, "xtrack");
    // The arrow keys reach the slider only while it has focus.
    xtrack->setFocus();
    QTest::keyClick(xtrack, Qt::Key_Right);
    EXPECT_TRUE(preview->isOutOfDate());
    EXPECT_EQ(status->text().toStdString(), "作成を押すと更新されます");
    EXPECT_NE(preview->grab().toImage(), fresh) << "the out-of-date preview looks as before";
    // Back where the picture was made: up to date again.
    QTest::keyClick(xtrack, Qt::Key_Left);
    EXPECT_FALSE(preview->isOutOfDate());
    EXPECT_EQ(status->text().toStdString(), "");

    child<QRadioButton>(*child<QWidget>(w, "ptn"), "item2")->click();
    EXPECT_TRUE(preview->isOutOfDate());
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(preview->isOutOfDate());

    // Registered before "Button7" is clicked, because the colour dialog is modal; the handler
    // picks red and accepts it.
    whenModalOpens([](QWidget* dialog) {
        auto* d = static_cast<QColorDialog*>(dialog);
        d->setCurrentColor(Qt::red);
        d->accept();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button7"), Qt::LeftButton);
    EXPECT_TRUE(preview->isOutOfDate());
    EXPECT_EQ(status->text().toStdString(), "作成を押すと更新されます");
}

TEST(CalendarWindowSave, SavesTheMadePictureUnderTheTypedName)
{
    QTemporaryDir dir;
    CalendarWindow w(testServices());
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    const Picture made = child<PreviewImage>(w, "Image1")->picture();

    // A sentinel value: if the dialog never opens, it stays in place and fails the comparison with
    // the month.
    QString offered = "(not opened)";
    QStringList filters;
    // The typed name "may" has no extension, so with the first type offered it is written as
    // may.wmf, checked against the placeable WMF bytes below.
    typeIntoSaveDialog(dir.filePath("may"), &offered, &filters);
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    // The name offered is the picture's month.
    const QString month = QDate::currentDate().toString("yyyy-MM");
    EXPECT_EQ(offered, month);
    EXPECT_EQ(filters,
        (QStringList { "メタファイル形式 (*.wmf)", "EMF (*.emf)", "SVG (*.svg)", "PDF (*.pdf)", "PNG (*.png)" }));
    const std::vector<std::uint8_t> wmf = pictureBytesFor(made, PictureFormat::PlaceableWmf);
    EXPECT_EQ(fileContents(dir.filePath("may.wmf")),
        QByteArray(reinterpret_cast<const char*>(wmf.data()), static_cast<qsizetype>(wmf.size())));

    // An ".emf" name is written as the picture's own bytes, unlike the WMF above.
    typeIntoSaveDialog(dir.filePath("may.emf"), &offered);
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_EQ(offered, month);
    EXPECT_EQ(fileContents(dir.filePath("may.emf")), bytesOf(made));

    // The other formats by their extensions, in any case.
    typeIntoSaveDialog(dir.filePath("may.SVG"));
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_TRUE(fileContents(dir.filePath("may.SVG")).contains("<svg"));
    typeIntoSaveDialog(dir.filePath("may.pdf"));
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_TRUE(fileContents(dir.filePath("may.pdf")).startsWith("%PDF"));
    typeIntoSaveDialog(dir.filePath("may.png"));
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_TRUE(fileContents(dir.filePath("may.png")).startsWith("\x89PNG"));

    // Cancelling writes nothing.
    typeIntoSaveDialog(QString(), &offered);
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_EQ(offered, month);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

TEST(CalendarWindowSave, AFailedSaveShowsTheErrorAndKeepsThePicture)
{
    QTemporaryDir dir;
    // A place the file cannot go: a full file system (as root, who ignores
    // permissions) or a folder without write permission.
    const bool root = geteuid() == 0;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    QString expected;
    if (root) {
        ASSERT_EQ(mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=4k"), 0);
        QFile filler(dir.filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        // Writes 512-byte blocks until a write comes up short or a flush fails, which leaves the
        // file system with no room.
        while (filler.write(QByteArray(512, 'f')) == 512 && filler.flush()) {}
        expected = "ｽﾄﾘｰﾑへの書き込みｴﾗｰ. (No space left on device)";
    } else {
        // Owner read and execute only, so no file can be created in the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        expected = "ﾌｧｲﾙ " + dir.filePath("may.emf") + " を作成できません. (Permission denied)";
    }

    CalendarWindow w(testServices());
    w.show();
    // The window must be active for the Ctrl+S shortcut to reach it.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    // The save is started from the keyboard, on another control.
    child<QWidget>(w, "Button2")->setFocus(Qt::TabFocusReason);
    const Picture made = child<PreviewImage>(w, "Image1")->picture();
    QString text;
    int boxes = 0;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The error box opens from inside the file dialog's Return, so its handler is registered
        // before that key press.
        whenModalOpens([&](QWidget* next) {
            auto* box = qobject_cast<QMessageBox*>(next);
            ASSERT_NE(box, nullptr);
            ++boxes;
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        field->setText(dir.filePath("may.emf"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    // Read before the folder is restored, while it still cannot take the file.
    const bool written = QFile::exists(dir.filePath("may.emf"));
    // Unmounted, or made writable again, before any check, so the temporary directory can still be
    // removed when the test ends.
    if (root)
        umount(mountPoint.constData());
    else
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(written);
    // The focus is back on "保存", so Return tries again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "Button3"));
    EXPECT_TRUE(w.madeflag);
    // The window keeps the very picture it made, not a remade one.
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->picture().sharesBytesWith(made));
}

TEST(CalendarWindowCopy, PutsOneItemWithFourTypesOnTheClipboard)
{
    CalendarWindow w(testServices());
    w.show();
    QGuiApplication::clipboard()->setText("what was there before");
    QTest::mouseClick(child<QPushButton>(w, "Button4"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "what was there before"); // nothing made yet

    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    const Picture made = child<PreviewImage>(w, "Image1")->picture();
    // Copying twice must still leave one clipboard item carrying every type.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(child<QPushButton>(w, "Button4"), Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    for (const char* type : { "image/emf", "image/x-emf", "image/svg+xml", "image/png" })
        EXPECT_TRUE(data->hasFormat(type)) << type;
    // No plain text is offered, so the earlier text is gone.
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(data->data("image/emf"), bytesOf(made));
    EXPECT_EQ(data->data("image/x-emf"), bytesOf(made));
    EXPECT_EQ(data->data("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), bytesOf(made));
    // LibreOffice's own graphic: a native-format header, then the metafile.
    const QByteArray graphic
        = data->data("application/x-openoffice-svxb;windows_formatname=\"SVXB (StarView Bitmap/Animation)\"");
    EXPECT_TRUE(graphic.startsWith("NAT5"));
    EXPECT_TRUE(graphic.endsWith(bytesOf(made)));
    EXPECT_TRUE(data->data("image/svg+xml").contains("<svg"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(made.widthPx(), made.heightPx()));
    // Its resolution places it at the picture's true size.
    ASSERT_GT(png.dotsPerMeterX(), 0);
    // Pixels times 1000 over dots per metre gives millimetres. For example, 100 px at 3780 dots
    // per metre is about 26.5 mm, which must match widthHmm / 100 to within half a millimetre.
    EXPECT_NEAR(png.width() * 1000.0 / png.dotsPerMeterX(), made.widthHmm() / 100.0, 0.5);
    EXPECT_NEAR(png.height() * 1000.0 / png.dotsPerMeterY(), made.heightHmm() / 100.0, 0.5);
}
