// A program that outlives its wait must fail the test that ran it, and must
// be ended together with what it started: a test that "passes" while its
// program still runs hides the fault it was written to catch.

#include "support/Process.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

// Whether a process runs (a zombie has ended and only waits to be reaped).
bool isRunning(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLatin1(stat.readAll()).section(')', 1).trimmed().left(1) != "Z";
}

bool endsWithinSeconds(qint64 pid, int seconds)
{
    for (int i = 0; i < seconds * 10 && isRunning(pid); ++i)
        QThread::msleep(100);
    return !isRunning(pid);
}

} // namespace

TEST(RunProgram, AProgramThatOutlivesItsWaitFailsTheTestAndIsEndedWithItsChildren)
{
    ProcessResult r;
    // The shell starts a child of its own, prints its number and waits.
    EXPECT_NONFATAL_FAILURE((r = runProgram("sh", { "-c", "sleep 60 >/dev/null & echo $!; wait" },
                                 QProcessEnvironment::systemEnvironment(), 1000)),
        "was still running after 1 s");
    EXPECT_TRUE(r.timedOut);
    EXPECT_NE(r.status, 0);
    const qint64 child = r.out.trimmed().toLongLong();
    ASSERT_GT(child, 0) << r.out.toStdString();
    EXPECT_TRUE(endsWithinSeconds(child, 5)) << "the program's child " << child << " was left running";
}

TEST(RunProgram, AChildProcessEndsWhatItsProgramLeftBehind)
{
    qint64 child = 0;
    {
        ChildProcess p;
        // The shell leaves a child running and ends at once, as LibreOffice's
        // launcher leaves soffice.bin.
        p.start("sh", { "-c", "sleep 60 >/dev/null & echo $!" });
        ASSERT_TRUE(p.waitForFinished(10000));
        child = p.readAllStandardOutput().trimmed().toLongLong();
        ASSERT_GT(child, 0);
        ASSERT_TRUE(isRunning(child));
    }
    EXPECT_TRUE(endsWithinSeconds(child, 5)) << "the child " << child << " outlived the test's process object";
}
