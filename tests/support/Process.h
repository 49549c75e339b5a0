#pragma once

// Programs a test starts. Each runs in a process group of its own, so that
// what it starts in turn (LibreOffice's soffice.bin under its launcher, say)
// is ended with it, whatever the test's outcome.

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace pluvane::fixtures {

// A QProcess whose program leads a process group of its own; the object ends
// the whole group when it goes, first asking, then killing.
class ChildProcess : public QProcess {
public:
    ChildProcess()
    {
        setChildProcessModifier([] { ::setpgid(0, 0); });
        // The id is kept: once the leader is gone, processId() forgets it.
        connect(this, &QProcess::started, [this] { m_group = processId(); });
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() override { endGroup(); }

    // Ends the program and everything it started.
    void endGroup()
    {
        if (m_group <= 0)
            return;
        ::kill(static_cast<pid_t>(-m_group), SIGTERM);
        if (state() != NotRunning && !waitForFinished(5000))
            ::kill(static_cast<pid_t>(-m_group), SIGKILL);
        waitForFinished(5000);
        // Children that outlived the leader are still in its group.
        ::kill(static_cast<pid_t>(-m_group), SIGKILL);
        m_group = 0;
    }

private:
    qint64 m_group = 0;
};

struct ProcessResult {
    int status = -1;
    bool timedOut = false;
    QString out;
    QString err;
    QByteArray rawOut; // standard output as bytes, for binary output
};

// Runs a program to its end and keeps what it printed. A program still
// running after `timeoutMs` is ended with everything it started, and fails
// the test that ran it with what it had printed.
inline ProcessResult runProgram(const QString& program, const QStringList& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(), int timeoutMs = 60000)
{
    ChildProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForStarted(10000)) {
        r.err = "could not start " + program;
        return r;
    }
    r.timedOut = !p.waitForFinished(timeoutMs);
    if (r.timedOut)
        p.endGroup();
    else
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.rawOut = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.rawOut);
    r.err = QString::fromUtf8(p.readAllStandardError());
    if (r.timedOut)
        ADD_FAILURE() << (program + ' ' + args.join(' ')).toStdString() << " was still running after "
                      << timeoutMs / 1000.0 << " s and was ended; it printed:\n"
                      << r.out.toStdString() << r.err.toStdString();
    return r;
}

// The "key=value" lines a program printed, by key.
inline QMap<QString, QString> keyValues(const QString& out)
{
    QMap<QString, QString> values;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        values[line.section('=', 0, 0)] = line.section('=', 1);
    return values;
}

} // namespace pluvane::fixtures
