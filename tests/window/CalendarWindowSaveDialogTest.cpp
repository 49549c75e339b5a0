// The save dialog as the window uses it: it comes back on the folder and name
// it returned, and a chosen SVG, PDF or PNG type completes a bare name.

#include "WindowDriver.h"
#include "support/FileContents.h"

#include "support/PictureBytes.h"

#include "window/CalendarWindow.h"
#include "window/controls/SpinEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pluvane;
using fixtures::child;
using fixtures::fileContents;
using fixtures::testServices;
using fixtures::typeOverName;
using fixtures::whenModalOpens;

namespace {

// What the save dialog showed when it opened.
struct Offered {
    QString folder;
    QString name;
    QString type;
};

// Presses "保存"; once the dialog is up, notes what it offers, steps the
// file type box down `typeSteps` times with the arrow key, types `name` over
// the offered one unless it is null, and presses Return.
Offered saveThroughTheDialog(CalendarWindow& window, const QString& name, int typeSteps = 0)
{
    Offered offered;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(field, nullptr);
        ASSERT_NE(types, nullptr);
        offered = { dialog->directory().absolutePath(), field->text(), types->currentText() };
        for (int i = 0; i < typeSteps; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        if (!name.isNull())
            typeOverName(dialog, field, name);
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>(window, "Button3"), Qt::LeftButton);
    return offered;
}

// Runs with the current folder set to `folder`, as the dialog's first folder.
struct CurrentFolder {
    explicit CurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(before); }
    QString before = QDir::currentPath();
};

} // namespace

// Runs with the home folder set to `folder`, where the dialog looks for
// the user's Pictures and Documents folders.
struct HomeFolder {
    explicit HomeFolder(const QString& folder) { qputenv("HOME", QFile::encodeName(folder)); }
    ~HomeFolder() { qputenv("HOME", before); }
    QByteArray before = qgetenv("HOME");
};

TEST(CalendarWindowSaveDialog, OffersThePicturesMonthInTheLastFolderElsePicturesOrDocuments)
{
    QTemporaryDir home;
    HomeFolder homeFolder(home.path());
    const QString canonicalHome = QFileInfo(home.path()).canonicalFilePath();
    struct Step {
        const char* makeFolder; // created before the save
        const char* opensIn;    // under the home folder
    };
    const Step steps[] = { { "", "" }, { "Documents", "Documents" }, { "Pictures", "Pictures" } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.makeFolder);
        QDir(home.path()).mkpath(step.makeFolder);
        CalendarWindow w(testServices());
        w.show();
        child<SpinEdit>(w, "Spinyear")->setValue(2027);
        child<SpinEdit>(w, "Spinmon")->setValue(5);
        QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
        const Offered first = saveThroughTheDialog(w, QString());
        EXPECT_EQ(first.folder.toStdString(), QDir(canonicalHome).filePath(step.opensIn).toStdString());
        EXPECT_EQ(first.name.toStdString(), "2027-05");
        EXPECT_TRUE(QFile::exists(QDir(first.folder).filePath("2027-05.wmf")));
    }

    // After a save, the dialog opens in that save's folder, on the month of
    // the picture now made.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    CalendarWindow w(testServices());
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    saveThroughTheDialog(w, dir.filePath("sub/june"));
    ASSERT_TRUE(QFile::exists(dir.filePath("sub/june.wmf")));
    child<SpinEdit>(w, "Spinyear")->setValue(2030);
    child<SpinEdit>(w, "Spinmon")->setValue(11);
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    const Offered again = saveThroughTheDialog(w, QString());
    EXPECT_EQ(again.folder.toStdString(), QFileInfo(dir.filePath("sub")).canonicalFilePath().toStdString());
    EXPECT_EQ(again.name.toStdString(), "2030-11");
    EXPECT_TRUE(QFile::exists(dir.filePath("sub/2030-11.wmf")));
}

TEST(CalendarWindowSaveDialog, AsksInJapaneseBeforeReplacingTheFileThatWillBeWritten)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("cal.wmf");
    ASSERT_TRUE(fixtures::writeFileContents(target, "old"));
    CalendarWindow w(testServices());
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);

    // "cal" is written as cal.wmf, which exists: the question comes, and its
    // default answer, which Return gives, keeps the file and brings the
    // dialog back, which is then cancelled.
    QStringList asked;
    int dialogs = 0;
    std::function<void(QWidget*)> answer = [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Return);
            whenModalOpens(answer);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (++dialogs == 2) {
            dialog->reject();
            return;
        }
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        fixtures::typeOverName(dialog, field, dir.filePath("cal"));
        whenModalOpens(answer);
        QTest::keyClick(field, Qt::Key_Return);
    };
    whenModalOpens(answer);
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_EQ(asked.join("|").toStdString(), "cal.wmf は既に存在します。\n置き換えますか?");
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(fileContents(target), QByteArray("old"));

    // "置き換える" replaces it.
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        fixtures::typeOverName(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"), dir.filePath("cal"));
        whenModalOpens([](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            question->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>(w, "Button3"), Qt::LeftButton);
    EXPECT_TRUE(fileContents(target).startsWith(QByteArray("\xd7\xcd\xc6\x9a", 4)));
}

TEST(CalendarWindowSaveDialog, AChosenTypeCompletesANameWithoutAnExtensionOfItsOwn)
{
    struct Case {
        int typeSteps; // from the first type, "メタファイル形式 (*.wmf)"
        const char* typed;
        const char* written;
        QByteArray start;
    };
    const QByteArray emf("\x01\x00\x00\x00", 4);
    const Case cases[] = {
        { 1, "cal", "cal.emf", emf },
        { 2, "cal", "cal.svg", "<?xml" },
        { 3, "cal", "cal.pdf", "%PDF" },
        { 4, "cal", "cal.png", "\x89PNG" },
        // A dot that starts no extension of ours is part of the name.
        { 3, "R9.5 カレンダー", "R9.5 カレンダー.pdf", "%PDF" },
        { 3, "カレンダー.jpg", "カレンダー.jpg.pdf", "%PDF" },
        { 4, "cal.", "cal..png", "\x89PNG" },
        // An extension of ours, in any case, is kept whatever the type.
        { 2, "cal.EMF", "cal.EMF", emf },
        { 3, "cal.png", "cal.png", "\x89PNG" },
        // The metafile type keeps the window's own rule: ".wmf" is added to a
        // name without a ".", and any other name is written as it is.
        { 0, "cal", "cal.wmf", QByteArray("\xd7\xcd\xc6\x9a", 4) },
        { 0, "cal.jpg", "cal.jpg", emf },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        QTemporaryDir dir;
        CurrentFolder current(dir.path());
        CalendarWindow w(testServices());
        w.show();
        QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
        const Offered offered = saveThroughTheDialog(w, dir.filePath(QString::fromUtf8(c.typed)), c.typeSteps);
        EXPECT_EQ(offered.type.toStdString(), "メタファイル形式 (*.wmf)");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(" ").toStdString(), c.written);
        EXPECT_TRUE(fileContents(dir.filePath(QString::fromUtf8(c.written))).startsWith(c.start));
    }
}

TEST(CalendarWindowSaveDialog, AChosenTypeLooksOnlyAtTheFileNameForADot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("my.cal"));
    CurrentFolder current(dir.path());
    CalendarWindow w(testServices());
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    saveThroughTheDialog(w, dir.filePath("my.cal/may"), 2);
    EXPECT_EQ(QDir(dir.filePath("my.cal")).entryList(QDir::Files).join(" ").toStdString(), "may.svg");
}

TEST(CalendarWindowSaveDialog, KeepsTheChosenTypeForTheNextSave)
{
    QTemporaryDir dir;
    CurrentFolder current(dir.path());
    CalendarWindow w(testServices());
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    saveThroughTheDialog(w, dir.filePath("first"), 3);
    const Offered again = saveThroughTheDialog(w, dir.filePath("second"));
    EXPECT_EQ(again.type.toStdString(), "PDF (*.pdf)");
    EXPECT_TRUE(fileContents(dir.filePath("second.pdf")).startsWith("%PDF"));
}
