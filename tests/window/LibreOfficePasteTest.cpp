// What an office user does with a copied calendar: press "作成" and
// "コピー" in the real window, then paste into LibreOffice Writer and Draw.
// Each must get a graphic at the picture's true size that the saved document
// keeps as a metafile, not as a bitmap; a program that asks for a bitmap
// still gets the PNG.

#include "DesktopDriver.h"
#include "support/Office.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pluvane::fixtures;

namespace {

const QString pasteScript = QStringLiteral(PLUVANE_PASTE_SCRIPT);

// Pastes need xclip to read the clipboard and LibreOffice's Writer and Draw
// to paste into, driven by a Python that has its UNO bridge.
class LibreOfficePaste : public DesktopTest {
protected:
    LibreOfficePaste() : DesktopTest({ "Xvfb", "xdotool", "xclip" }) {}

    void SetUp() override
    {
        QString whyNot;
        m_soffice = officeWith(OfficeModule::Draw, &whyNot);
        if (!m_soffice.isEmpty())
            m_soffice = officeWith(OfficeModule::Writer, &whyNot);
        if (m_soffice.isEmpty())
            GTEST_SKIP() << whyNot.toStdString();
        m_python = pythonWithUno();
        if (m_python.isEmpty())
            GTEST_SKIP() << "no python3 can import uno (Debian's package is python3-uno)";
        DesktopTest::SetUp();
    }

    QString m_soffice;
    QString m_python;
};

} // namespace

TEST_F(LibreOfficePaste, WriterAndDrawPasteTheCopiedCalendarAsAMetafileAtItsTrueSize)
{
    const VirtualDisplay& display = virtualDisplay();

    ChildProcess app;
    const QByteArray emf = copyTheCalendar(display, app);
    ASSERT_GT(emf.size(), 100) << "pluvane's window did not show, or copied no metafile";
    // The frame, in 0.01 mm, is what an office program should place.
    const int frameWidth = emfFrame(emf).width();
    const int frameHeight = emfFrame(emf).height();
    RecordProperty("frame", QString("%1x%2").arg(frameWidth).arg(frameHeight).toStdString());
    QImage png;
    EXPECT_TRUE(
        png.loadFromData(display.run("xclip", { "-selection", "clipboard", "-t", "image/png", "-o" }).rawOut, "PNG"))
        << "no PNG for programs that want a bitmap";

    for (const char* module : { "writer", "draw" }) {
        SCOPED_TRACE(module);
        QTemporaryDir dir;
        const QString pipe = "pluvane-paste-" + QString::number(QCoreApplication::applicationPid());
        QProcessEnvironment env = display.environment();
        env.insert("SAL_USE_VCLPLUGIN", "gen");
        // Whatever happens below, the office ends with this object,
        // soffice.bin included.
        ChildProcess office;
        ASSERT_TRUE(
            startOfficeOnPipe(office, m_soffice, dir.filePath("profile"), pipe, { "--nologo", "--nodefault" }, env));
        const QString saved = dir.filePath(QString(module) == "writer" ? "pasted.odt" : "pasted.odg");
        const auto pasted = runProgram(m_python, { pasteScript, pipe, module, saved }, env, 120000);
        office.waitForFinished(10000);

        ASSERT_EQ(pasted.status, 0) << pasted.err.toStdString();
        const auto shape = keyValues(pasted.out);
        RecordProperty(std::string("pasted_") + module, pasted.out.simplified().toStdString());
        ASSERT_EQ(shape.value("shapes"), "1") << pasted.out.toStdString();
        // The saved document keeps a metafile (LibreOffice adds a PNG
        // preview of it); a bitmap paste keeps only the PNG.
        const QStringList pictures = shape.value("pictures").split(' ', Qt::SkipEmptyParts);
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
            [](const QString& p) { return p.endsWith(".emf") || p.endsWith(".wmf") || p.endsWith(".svm"); }))
            << "no metafile in the saved document: " << pasted.out.toStdString();
        EXPECT_NEAR(shape.value("width").toInt(), frameWidth, 20);
        EXPECT_NEAR(shape.value("height").toInt(), frameHeight, 20);
    }
}
