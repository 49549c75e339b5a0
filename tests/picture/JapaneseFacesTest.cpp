// The Windows Japanese faces: the picture layer draws each with a Debian face
// of its kind, and the fontconfig rule Pluvane installs has every other
// program draw it with the same face.

#include "support/Process.h"

#include "picture/qt/Fonts.h"
#include "picture/wmf/WmfFaceNames.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

const QString fontRule = QStringLiteral(PLUVANE_FONT_RULE);

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(JapaneseFaces, AreTheWindowsMetafileTableDrawnWithTheFaceOfTheirKind)
{
    const char* const kindFaces[] = { "IPAPGothic", "IPAGothic", "IPAPMincho", "IPAMincho" };
    for (const JapaneseFace& face : japaneseFaces()) {
        EXPECT_EQ(wellKnownAsciiFaceName(utf8(face.japanese).toStdU16String()), std::string(face.ascii))
            << face.japanese;
        const QString expected = utf8(kindFaces[static_cast<int>(face.kind)]);
        if (!QStringList { "IPAPGothic", "IPAGothic", "IPAPMincho", "IPAMincho" }.contains(drawnFamily(expected)))
            continue; // fonts-ipafont-mincho (or -gothic) is not installed
        EXPECT_EQ(drawnFamily(utf8(face.japanese)), expected) << face.japanese;
        EXPECT_EQ(drawnFamily(utf8(face.ascii)), expected) << face.ascii;
    }
}

TEST(JapaneseFaces, FontconfigRuleNamesEveryFaceAndMatchesWhatWeDraw)
{
    QFile file(fontRule);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fontRule.toStdString();
    const QString rule = QString::fromUtf8(file.readAll());
    QSet<QString> named;
    static const QRegularExpression alias(R"(<alias[^>]*>\s*<family>([^<]+)</family>)");
    for (auto m = alias.globalMatch(rule); m.hasNext();)
        named.insert(m.next().captured(1));
    QSet<QString> table;
    for (const JapaneseFace& face : japaneseFaces())
        table << utf8(face.japanese) << utf8(face.ascii);
    EXPECT_EQ(named, table);

    const QString fcMatch = QStandardPaths::findExecutable("fc-match");
    if (fcMatch.isEmpty())
        GTEST_SKIP() << "fc-match (fontconfig) is not installed";
    // The machine's configuration with the rule added, as the package or the
    // setup script adds it.
    QTemporaryDir dir;
    QFile config(dir.filePath("fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig>\n<include>/etc/fonts/fonts.conf</include>\n<include>"
        + fontRule.toUtf8() + "</include>\n</fontconfig>\n");
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", config.fileName());
    for (const QString& face : table) {
        // In fontconfig's name syntax "-" starts a size ("ＨＧ行書体-PRO").
        QString pattern = face;
        pattern.replace("-", "\\-");
        const auto run = runProgram(fcMatch, { "--format=%{family[0]}", pattern }, env);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, drawnFamily(face)) << face.toStdString();
    }
}
