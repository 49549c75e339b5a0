#pragma once

#include "Process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace pluvane::fixtures {

// An Xvfb server of our own on a free display number, for as long as the
// object lives. Programs run on it keep their settings in a configuration
// folder of its own (XDG_CONFIG_HOME), never in the user's.
class VirtualDisplay {
public:
    // `screen` as Xvfb takes it: WIDTHxHEIGHTxDEPTH.
    explicit VirtualDisplay(const QString& screen = QStringLiteral("1024x768x24"))
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            return;
        m_server = std::make_unique<QProcess>();
        // -displayfd makes the server pick a free number and print it.
        // -noreset: by default the server resets when its last client
        // leaves, and a program connecting during the reset is refused
        // (about 1 connection in 70 when each test step is a new client),
        // which reads as "no display" to a program started next.
        m_server->start(xvfb, { "-displayfd", "1", "-noreset", "-screen", "0", screen, "-nolisten", "tcp" });
        if (!m_server->waitForStarted(10000))
            return;
        while (!m_server->canReadLine() && m_server->waitForReadyRead(10000)) {}
        const QByteArray number = m_server->readLine().trimmed();
        if (!number.isEmpty())
            m_display = ":" + QString::fromLatin1(number);
    }

    ~VirtualDisplay()
    {
        if (m_server) {
            m_server->terminate();
            m_server->waitForFinished(5000);
        }
    }

    bool isUp() const { return !m_display.isEmpty(); }
    const QString& name() const { return m_display; }
    // The XDG_CONFIG_HOME of the programs run on this display.
    QString configHome() const { return m_config.path(); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.remove("QT_QPA_PLATFORM");
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_CONFIG_HOME", m_config.path());
        return env;
    }

    // Runs an X client against this display. The X tools read window titles
    // through the C library's locale, so they run in a UTF-8 one whatever
    // the caller's; the program under test gets the caller's as it is.
    ProcessResult run(const QString& program, const QStringList& args) const
    {
        QProcessEnvironment env = environment();
        env.insert("LC_ALL", "C.UTF-8");
        return runProgram(program, args, env);
    }

private:
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_server;
    QString m_display;
};

} // namespace pluvane::fixtures
