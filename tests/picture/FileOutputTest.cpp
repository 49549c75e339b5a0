// The atomic file writer at the edges of the file system: links, protected
// files and folders, the longest names, and what is left after a failure.

#include "support/ExpectThrows.h"
#include "support/PictureBytes.h"

#include "layout/Errors.h"
#include "picture/output/FileOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace pluvane;
using fixtures::fileContents;

namespace {

const std::vector<std::uint8_t> newBytes { 'n', 'e', 'w' };

void putFile(const QString& path, const QByteArray& contents)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

// Every name in the folder, hidden ones too.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(FileOutput, ASymbolicLinkIsWrittenThroughAndStays)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("real");
    putFile(dir.filePath("real/cal.emf"), "old");
    ASSERT_EQ(symlink("real/cal.emf", QFile::encodeName(dir.filePath("link.emf")).constData()), 0);
    ASSERT_EQ(symlink("link.emf", QFile::encodeName(dir.filePath("chain.emf")).constData()), 0);

    writeFileAtomically(dir.filePath("chain.emf").toStdString(), newBytes);
    EXPECT_EQ(fileContents(dir.filePath("real/cal.emf")), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath("chain.emf")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("link.emf")).isSymLink());
    EXPECT_EQ(fileContents(dir.filePath("chain.emf")), "new");
    EXPECT_EQ(namesIn(dir.path()), (QStringList { "chain.emf", "link.emf", "real" }));
    EXPECT_EQ(namesIn(dir.filePath("real")), QStringList { "cal.emf" });
}

TEST(FileOutput, ALinkToNothingCreatesTheFileItNames)
{
    QTemporaryDir dir;
    ASSERT_EQ(symlink("made.emf", QFile::encodeName(dir.filePath("link.emf")).constData()), 0);
    writeFileAtomically(dir.filePath("link.emf").toStdString(), newBytes);
    EXPECT_EQ(fileContents(dir.filePath("made.emf")), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.emf")).isSymLink());
}

TEST(FileOutput, ALoopOfLinksCannotBeCreated)
{
    QTemporaryDir dir;
    ASSERT_EQ(symlink("b", QFile::encodeName(dir.filePath("a")).constData()), 0);
    ASSERT_EQ(symlink("a", QFile::encodeName(dir.filePath("b")).constData()), 0);
    const std::string path = dir.filePath("a").toStdString();
    EXPECT_TRUE(fixtures::throwsWithMessage<EFCreateError>(
        [&] { writeFileAtomically(path, newBytes); }, "ﾌｧｲﾙ " + path + " を作成できません"));
}

TEST(FileOutput, AWriteProtectedFileIsRefusedAndKept)
{
    // Refused for every user, root too: the protection is the owner's word.
    QTemporaryDir dir;
    const QString file = dir.filePath("cal.emf");
    putFile(file, "old");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0444), 0);
    const std::string path = file.toStdString();
    EXPECT_TRUE(fixtures::throwsWithMessage<EFCreateError>(
        [&] { writeFileAtomically(path, newBytes); }, "ﾌｧｲﾙ " + path + " を作成できません"));
    EXPECT_EQ(fileContents(file), "old");
    EXPECT_EQ(namesIn(dir.path()), QStringList { "cal.emf" });
}

TEST(FileOutput, AWritableFileInAReadOnlyFolderIsRefusedAndKept)
{
    // It could only be overwritten in place, which a full disk or an
    // interrupt would leave half written; so it is refused like a file that
    // cannot be created.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop root";
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("locked");
    const QString file = dir.filePath("locked/cal.emf");
    putFile(file, "old");
    ASSERT_EQ(chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555), 0);
    const std::string path = file.toStdString();
    const bool refused = fixtures::throwsWithMessage<EFCreateError>(
        [&] { writeFileAtomically(path, newBytes); }, "ﾌｧｲﾙ " + path + " を作成できません");
    chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0755);
    EXPECT_TRUE(refused);
    EXPECT_EQ(fileContents(file), "old");
}

TEST(FileOutput, TheLongestNamesAFolderHoldsAreSaved)
{
    QTemporaryDir dir;
    for (const int length : { 247, 248, 251, 255 }) {
        SCOPED_TRACE(length);
        const QString name = QString(length - 4, 'k') + ".emf";
        writeFileAtomically(dir.filePath(name).toStdString(), newBytes);
        EXPECT_EQ(fileContents(dir.filePath(name)), "new");
        writeFileAtomically(dir.filePath(name).toStdString(), newBytes); // and replaced
        EXPECT_EQ(fileContents(dir.filePath(name)), "new");
    }
    EXPECT_EQ(namesIn(dir.path()).size(), 4);
}

TEST(FileOutput, AReplacedFileKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("cal.emf");
    putFile(file, "old");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0640), 0);
    writeFileAtomically(file.toStdString(), newBytes);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

namespace {

// The reason a refusal gave, or a note that there was none.
template <class Action> std::string reasonOfRefusal(Action&& action)
{
    try {
        action();
    } catch (const EFCreateError& e) {
        return e.reason();
    }
    return "(not refused)";
}

// An access ACL that gives user 1234 read access: the version, then the
// entries (tag, permissions, id) of the owner, that user, the group, the
// mask and the others, as the kernel keeps them in system.posix_acl_access.
QByteArray aclGivingUser1234Read()
{
    QByteArray acl;
    const auto u16 = [&](std::uint16_t v) { acl.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    u32(2);
    for (const auto& [tag, perm, id] :
        { std::tuple { 0x01, 6, 0xFFFFFFFFu }, std::tuple { 0x02, 4, 1234u }, std::tuple { 0x04, 4, 0xFFFFFFFFu },
            std::tuple { 0x10, 4, 0xFFFFFFFFu }, std::tuple { 0x20, 0, 0xFFFFFFFFu } }) {
        u16(std::uint16_t(tag));
        u16(std::uint16_t(perm));
        u32(id);
    }
    return acl;
}

QByteArray attribute(const QString& path, const char* name)
{
    QByteArray value(256, '\0');
    const ssize_t n = getxattr(QFile::encodeName(path).constData(), name, value.data(), value.size());
    return n < 0 ? QByteArray("(none)") : value.left(n);
}

} // namespace

TEST(FileOutput, AReplacedFileKeepsItsOwnerGroupModeAndExtendedAttributes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.wmf");
    putFile(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chown(name.constData(), 65534, 100), 0);
    ASSERT_EQ(chmod(name.constData(), 0640), 0);
    ASSERT_EQ(setxattr(name.constData(), "user.note", "kept", 4, 0), 0) << "no user attributes here";
    const QByteArray acl = aclGivingUser1234Read();
    ASSERT_EQ(setxattr(name.constData(), "system.posix_acl_access", acl.constData(), acl.size(), 0), 0)
        << "no ACLs here";

    const SaveWarnings warnings = writeFileAtomically(path.toStdString(), newBytes);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    struct stat st {};
    ASSERT_EQ(stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 100u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(attribute(path, "user.note"), "kept");
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(fileContents(path), "new");
}

// Only regular files are replaced: a FIFO and a device node, named directly
// or through a link, are refused with the reason and stay what they were.
TEST(FileOutput, OnlyRegularFilesAreReplaced)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0666), 0);
    std::vector<QString> names { dir.filePath("fifo") };
    // A node of its own for the null device: should the refusal fail, it
    // is this node that is replaced, not the system's /dev/null.
    const QByteArray device = QFile::encodeName(dir.filePath("null"));
    struct stat made {};
    if (geteuid() == 0 && mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
        && lstat(device.constData(), &made) == 0)
        names.push_back(dir.filePath("null"));
    ASSERT_EQ(symlink(names.back().toUtf8().constData(), QFile::encodeName(dir.filePath("link")).constData()), 0);
    names.push_back(dir.filePath("link"));

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(reasonOfRefusal([&] { writeFileAtomically(name.toStdString(), newBytes); }), "not a regular file");
    }
    struct stat st {};
    ASSERT_EQ(lstat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (names.size() == 3) {
        ASSERT_EQ(lstat(device.constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_rdev, made.st_rdev);
        EXPECT_EQ(st.st_ino, made.st_ino);
    }
    EXPECT_EQ(namesIn(dir.path()).size(), names.size());
}

TEST(FileOutput, AFileWithOtherHardLinksIsRefusedAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.wmf");
    putFile(path, "old");
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.wmf")).constData()), 0);
    EXPECT_EQ(reasonOfRefusal([&] { writeFileAtomically(path.toStdString(), newBytes); }),
        "it has 2 hard links, which a replaced file would lose; save under another name");
    EXPECT_EQ(fileContents(path), "old");
    EXPECT_EQ(fileContents(dir.filePath("b.wmf")), "old");
}

// The reason follows the fixed message: the system's words for the error.
TEST(FileOutput, FailuresGiveTheSystemsReason)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("no-such-folder/a.wmf").toStdString();
    try {
        writeFileAtomically(missing, newBytes);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(messageWithReason(e), "ﾌｧｲﾙ " + missing + " を作成できません. (No such file or directory)");
    }
}

// Hidden files of the writer's own pattern older than a day are what a save
// stopped by force left behind; the next save in the folder removes them
// and nothing else.
TEST(FileOutput, OldTemporaryFilesOfOurPatternAreRemovedAtTheNextSave)
{
    QTemporaryDir dir;
    const auto age = [&](const QString& name, int hours) {
        putFile(dir.filePath(name), "left");
        const time_t then = time(nullptr) - hours * 3600;
        const struct timeval times[2] = { { then, 0 }, { then, 0 } };
        ASSERT_EQ(utimes(QFile::encodeName(dir.filePath(name)).constData(), times), 0);
    };
    age(".pluvane-Ab12cD", 25);
    age(".pluvane-zz99zz", 23);  // a save may still be running
    age(".pluvane-Ab12cD7", 48); // not our pattern
    age(".pluvane-Ab-2cD", 48);  // nor this
    age("keep.wmf", 48);
    writeFileAtomically(dir.filePath("new.wmf").toStdString(), newBytes);
    EXPECT_EQ(namesIn(dir.path()),
        (QStringList { ".pluvane-Ab-2cD", ".pluvane-Ab12cD7", ".pluvane-zz99zz", "keep.wmf", "new.wmf" }));
}
