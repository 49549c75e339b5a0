#pragma once

// LibreOffice, where a test needs it. `soffice` alone is not enough: Debian
// splits the program into modules, and a core without Draw cannot even open
// a metafile ("type detection failed").

#include "Process.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pluvane::fixtures {

// The libraries of the modules tests use, beside soffice in its program folder.
enum class OfficeModule { Draw, Writer };

// soffice where LibreOffice has `module`, else empty with the reason in `whyNot`.
inline QString officeWith(OfficeModule module, QString* whyNot)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        *whyNot = "LibreOffice is not installed (scripts/setup.sh --test installs it)";
        return {};
    }
    const bool draw = module == OfficeModule::Draw;
    const QString library = QFileInfo(soffice).canonicalPath() + (draw ? "/libsdlo.so" : "/libswlo.so");
    if (!QFileInfo::exists(library)) {
        *whyNot = QString("LibreOffice has no %1 module (%2 is missing; Debian's package is %3)")
                      .arg(draw ? "Draw" : "Writer", library, draw ? "libreoffice-draw" : "libreoffice-writer");
        return {};
    }
    return soffice;
}

// A Python that can speak to LibreOffice: Debian's python3-uno is for the
// system's own interpreter, which another on the PATH may hide.
inline QString pythonWithUno()
{
    for (const QString& python :
        { QStandardPaths::findExecutable("python3", { "/usr/bin" }), QStandardPaths::findExecutable("python3") })
        if (!python.isEmpty() && runProgram(python, { "-c", "import uno" }).status == 0)
            return python;
    return {};
}

// Starts LibreOffice with a profile of its own in the folder `profile`,
// taking UNO connections on the pipe `pipe` (the scripts beside the tests
// reach it through tests/support/office_bridge.py), with `more` arguments.
// Give it a ChildProcess: soffice leaves soffice.bin running, which only the
// process group's end takes with it.
inline bool startOfficeOnPipe(QProcess& office, const QString& soffice, const QString& profile, const QString& pipe,
    const QStringList& more, const QProcessEnvironment& environment)
{
    office.setProcessEnvironment(environment);
    office.start(soffice,
        QStringList { "-env:UserInstallation=file://" + profile, "--accept=pipe,name=" + pipe + ";urp;", "--norestore" }
            + more);
    return office.waitForStarted(10000);
}

} // namespace pluvane::fixtures
