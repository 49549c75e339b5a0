/*
 * Runs a CUPS scheduler of the test's own, as a child process, from configuration files written
 * into a temporary folder, and adds one default queue that prints through the Generic PDF PPD into
 * out/printed.pdf. All of this happens in the constructor. Any step that fails records its reason
 * in m_whyNot and returns early, leaving isUp() false, so a test checks isUp() before it uses the
 * queue. Programs run under environment() reach the scheduler through CUPS_SERVER set to the
 * socket path. The destructor terminates the scheduler.
 */
#pragma once

#include "Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace pluvane::fixtures {

// A CUPS scheduler of the test's own, in a temporary folder: a local socket,
// its own spool and logs, and one queue, the default, "PluvanePdf": the
// Generic PDF printer of cups-filters on A4 paper, printing into one file of
// that folder. Programs reach it through CUPS_SERVER (see environment()); the
// machine's own printers are never touched. The scheduler, and any job it
// still runs, ends with the object.
class PrivateCups {
public:
    // The constructor gives up without this PPD, since the queue is built from it.
    static constexpr const char* genericPdfPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

    // Each early return below leaves m_up false with m_whyNot set; only the last line marks the
    // scheduler usable.
    PrivateCups()
    {
        const QString cupsd = executable("cupsd");
        const QString lpadmin = executable("lpadmin");
        if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFile::exists(genericPdfPpd)) {
            m_whyNot = "cupsd, lpadmin or cups-filters' Generic PDF printer is missing; "
                       "scripts/setup.sh --test installs cups-daemon, cups-client and cups-filters";
            return;
        }
        // Filters and backends run as the scheduler's own user, not ours.
        QFile::setPermissions(m_dir.path(),
            QFile::permissions(m_dir.path()) | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        QDir root(m_dir.path());
        for (const char* folder : { "spool", "tmp", "cache", "state", "log", "out" })
            root.mkpath(folder);
        // out and tmp must be writable by the scheduler's own user, which writes the printed file
        // and temporary job data there.
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QFile::setPermissions(root.filePath("out"), everyone);
        QFile::setPermissions(root.filePath("tmp"), everyone);
        // The scheduler listens only on a socket path in the folder and allows every request, so
        // lpadmin needs no credentials.
        write("cupsd.conf",
            "Listen " + server() + "\nLogLevel info\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        write("cups-files.conf",
            "ServerRoot " + m_dir.path() + "\nRequestRoot " + root.filePath("spool") + "\nTempDir "
                + root.filePath("tmp") + "\nCacheDir " + root.filePath("cache") + "\nStateDir " + root.filePath("state")
                + "\nErrorLog " + root.filePath("log/error_log") + "\nAccessLog " + root.filePath("log/access_log")
                + "\nPageLog " + root.filePath("log/page_log") + "\nFileDevice Yes\n");
        // -f keeps cupsd in the foreground, so it stays this process's child, and -c and -s select
        // the two files written above.
        m_cupsd.start(cupsd, { "-f", "-c", root.filePath("cupsd.conf"), "-s", root.filePath("cups-files.conf") });
        if (!m_cupsd.waitForStarted(10000)) {
            m_whyNot = "cupsd could not start";
            return;
        }
        // Polls for the socket every 100 ms for at most 10 seconds, stopping early if cupsd exits.
        for (int i = 0; i < 100 && !QFileInfo::exists(server()) && m_cupsd.state() == QProcess::Running; ++i)
            QThread::msleep(100);
        if (!QFileInfo::exists(server())) {
            m_whyNot = "cupsd did not open its socket: " + m_cupsd.readAllStandardError().toStdString() + errorLog();
            return;
        }
        // -E enables the queue and lets it accept jobs, and -v sends its output to printedPath()
        // through the file device.
        const auto queue = runProgram(lpadmin,
            { "-p", "PluvanePdf", "-E", "-v", "file://" + printedPath(), "-P", genericPdfPpd, "-o", "PageSize=A4" },
            environment());
        const auto byDefault = runProgram(lpadmin, { "-d", "PluvanePdf" }, environment());
        if (queue.status != 0 || byDefault.status != 0) {
            m_whyNot = "lpadmin could not add the queue: " + queue.err.toStdString() + byDefault.err.toStdString();
            return;
        }
        m_up = true;
    }

    // Stops the scheduler and waits up to five seconds. m_dir is declared before m_cupsd, so the
    // folder is removed only after the process object is gone.
    ~PrivateCups()
    {
        m_cupsd.terminate();
        m_cupsd.waitForFinished(5000);
    }

    bool isUp() const { return m_up; }
    // Empty when isUp() is true.
    const std::string& whyNot() const { return m_whyNot; }
    QString server() const { return m_dir.filePath("cups.sock"); }
    // Where the queue prints.
    QString printedPath() const { return m_dir.filePath("out/printed.pdf"); }
    // Returns at most the last 2000 bytes of the error log, or an empty string when the log cannot
    // be opened.
    std::string errorLog() const
    {
        QFile log(m_dir.filePath("log/error_log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().right(2000).toStdString() : std::string();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", server());
        return env;
    }

private:
    // Searches only these folders, not PATH, and returns the first executable match.
    static QString executable(const QString& name)
    {
        for (const char* folder : { "/usr/sbin", "/usr/bin", "/sbin" })
            if (QFileInfo(QString(folder) + "/" + name).isExecutable())
                return QString(folder) + "/" + name;
        return {};
    }

    // A file that cannot be opened is skipped silently; cupsd then fails to start or to open its
    // socket, which sets m_whyNot.
    void write(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QTemporaryDir m_dir;
    ChildProcess m_cupsd;
    bool m_up = false;
    std::string m_whyNot;
};

} // namespace pluvane::fixtures
