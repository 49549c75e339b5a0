// pluvane-render when things go wrong: a picture too large to render, output
// nobody can take, an interrupt in the middle of a batch, a full disk. The
// status is honest, the message is one line, and no file is lost or left
// half made.

#include "RenderProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pluvane::fixtures;

namespace {

void putFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Runs the renderer with its standard output going to `outputFile`.
int statusWithOutputTo(const QStringList& args, const QString& outputFile, QString* err)
{
    ChildProcess p;
    p.setStandardOutputFile(outputFile);
    p.start(renderProgram, args);
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "pluvane-render was still running after 60 s";
        return -1;
    }
    *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(RenderFailures, APngTooLargeToRenderIsAnErrorAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("big.png");
    putFile(png, "old picture");
    const auto r = runRenderer(QStringList { "--font-height", "1000", "--cell-width", "100", "--cell-height", "100",
                                   "--title-size", "100", "--scale", "16", "-o", png }
        + referenceScreenOption);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("pluvane-render: " + png + ": ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("16384")) << r.err.toStdString();
    EXPECT_EQ(fileContents(png), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "big.png" });
}

TEST(RenderFailures, OutputThatCannotBeWrittenIsAnError)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const QStringList& args : { QStringList { "--info" } + referenceScreenOption, QStringList { "--help" } }) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QString err;
        EXPECT_EQ(statusWithOutputTo(args, "/dev/full", &err), 1);
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.startsWith("pluvane-render: standard output: ")) << err.toStdString();
    }
}

TEST(RenderFailures, ScreensBeyondWhatTheFilesHoldAreUsageErrors)
{
    for (const char* screen : { "1x1:300000x300000", "300000x300000:1x1", "3000x3000:1x1", "1x1:2147483647x1" }) {
        SCOPED_TRACE(screen);
        const auto r = runRenderer({ "--screen", screen, "--info" });
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("pluvane-render: --screen ")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(RenderFailures, AnInterruptedBatchLeavesOnlyWholeFiles)
{
    std::mt19937 random(20261211);
    for (int run = 0; run < 16; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir dir;
        QProcess p;
        p.start(renderProgram,
            QStringList { "--year", "1900-2500", "--month", "1-12", "--quiet", "-o", dir.filePath("x-%Y-%m.png") }
                + referenceScreenOption);
        ASSERT_TRUE(p.waitForStarted(10000));
        // Some milliseconds of the 7212 files the batch would take seconds for.
        QThread::msleep(100 + random() % 400);
        ::kill(static_cast<pid_t>(p.processId()), run % 2 == 0 ? SIGINT : SIGTERM);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        const QStringList hidden = QDir(dir.path()).entryList(QStringList { ".*" }, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(hidden.isEmpty()) << hidden.join(' ').toStdString();
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QImage image;
            EXPECT_TRUE(image.loadFromData(fileContents(dir.filePath(name)), "PNG")) << name.toStdString();
        }
    }
}

TEST(RenderFailures, ABatchWriteErrorNamesTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    ASSERT_EQ(mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k"), 0) << "cannot mount a tmpfs";
    const auto r
        = runRenderer(QStringList { "--year", "2031", "--month", "1-12", "--quiet", "-o", dir.filePath("x-%Y-%m.png") }
            + referenceScreenOption);
    const QStringList hidden = QDir(dir.path()).entryList(QStringList { ".*" }, QDir::Files | QDir::Hidden);
    umount(mountPoint.constData());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QRegularExpression("^pluvane-render: " + QRegularExpression::escape(dir.path())
        + "/x-2031-[0-9][0-9]\\.png: ｽﾄﾘｰﾑへの書き込みｴﾗｰ\\. \\(No space left on device\\)\\n$")))
        << r.err.toStdString();
    EXPECT_TRUE(hidden.isEmpty());
}

// Control characters in a file name or a value are shown escaped, so the
// message stays one line and no terminal takes a command from it.
TEST(RenderFailures, MessagesAreOneLineWhateverTheNamesHold)
{
    const auto named = runRenderer({ "-o", "/nonexistent/\x1b]0;title\a.png" });
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err,
        "pluvane-render: ﾌｧｲﾙ /nonexistent/\\e]0;title\\x07.png を作成できません. (No such file or directory)\n");
    const auto value = runRenderer({ "--font-height", "1\n2", "--info" });
    EXPECT_EQ(value.status, 2);
    EXPECT_EQ(value.err.count('\n'), 1) << value.err.toStdString();
    EXPECT_TRUE(value.err.contains("'1\\n2'")) << value.err.toStdString();
}

// Under a file-size limit the write fails with its reason, the old file
// stays, and the program is not ended by SIGXFSZ.
TEST(RenderFailures, AFileSizeLimitIsAWriteErrorAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("big.png");
    putFile(png, "old picture");
    // 4 blocks of 1024 bytes; the PNG of this month is larger.
    const auto r = runProgram("/bin/sh",
        QStringList { "-c", "ulimit -f 4 && exec \"$0\" \"$@\"", renderProgram, "--font-height", "100", "-o", png }
            + referenceScreenOption);
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_EQ(r.err, "pluvane-render: " + png + ": ｽﾄﾘｰﾑへの書き込みｴﾗｰ. (File too large)\n");
    EXPECT_EQ(fileContents(png), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "big.png" });
}

// "-" and /dev/stdout put the picture on standard output: the placeable WMF
// a name without "." gets, byte for byte.
TEST(RenderFailures, StandardOutputTakesThePicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("cal.wmf");
    ASSERT_EQ(runRenderer(march1998Options + QStringList { "-o", file }).status, 0);
    for (const char* name : { "-", "/dev/stdout" }) {
        SCOPED_TRACE(name);
        const auto r = runRenderer(march1998Options + QStringList { "-o", name });
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(r.rawOut, fileContents(file));
    }
    const auto both = runRenderer(march1998Options + QStringList { "-o", "-", "--info" });
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "pluvane-render: -o - and --info would both write to standard output\n");
}

// A user saving over a colleague's file in a shared folder keeps its group
// (they belong to it) but cannot keep its owner: the file is saved, with a
// warning line. One who does not belong to the group, saving over a file
// anyone may write, is warned of both.
TEST(RenderFailures, WhatASaveCannotKeepOfTheFileIsAWarning)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user (setpriv) needs root";
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        GTEST_SKIP() << "setpriv (util-linux) not found";
    const QStringList asNobody { "--reuid=65534", "--regid=65534", "--clear-groups" };
    if (runProgram(setpriv, asNobody + QStringList { renderProgram, "--help" }).status != 0)
        GTEST_SKIP() << "user nobody cannot run " << renderProgram.toStdString() << " from here";
    QTemporaryDir dir;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    struct Case {
        const char* groups;
        mode_t mode;
        const char* lost;
    };
    for (const Case& c : { Case { "100", 0664, "owner 0 not kept, now 65534" },
             Case { "65534", 0666, "owner 0 not kept, now 65534, group 100 not kept, now 65534" } }) {
        SCOPED_TRACE(c.groups);
        const QString path = dir.filePath(QString("shared-%1.wmf").arg(c.groups));
        putFile(path, "old");
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(chown(name.constData(), 0, 100), 0);
        ASSERT_EQ(chmod(name.constData(), c.mode), 0);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", dir.path());
        const auto r = runProgram(setpriv,
            QStringList { "--reuid=65534", "--regid=65534", QString("--groups=") + c.groups, renderProgram, "-o", path }
                + referenceScreenOption,
            environment);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err,
            "pluvane-render: warning: " + path + ": " + c.lost + " (Operation not permitted)\n"
                + "pluvane-render: wrote " + path + "\n");
        EXPECT_TRUE(fileContents(path).startsWith("\xD7\xCD\xC6\x9A"));
        struct stat st {};
        ASSERT_EQ(stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
}
