#include "FileOutput.h"

#include "layout/Errors.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace pluvane {

namespace {

// The system's words for an error number, as the message's reason.
std::string systemReason(int error)
{
    return std::system_category().message(error);
}

// The folder a file is in; "." for a bare name.
std::filesystem::path folderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The file a name stands for: a symbolic link is followed, link by link, to
// the file it points to, so that saving replaces that file and the link
// stays. A loop of links is a name that cannot be created.
std::string fileBehind(const std::string& path)
{
    std::filesystem::path current(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current.string();
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            throw EFCreateError(path, systemReason(n < 0 ? errno : ENAMETOOLONG));
        link.resize(static_cast<std::size_t>(n));
        const std::filesystem::path next(link);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throw EFCreateError(path, systemReason(ELOOP));
}

// The mode a new file gets: that of the file it replaces, or what the
// process's umask allows.
mode_t modeFor(const struct stat* existing)
{
    if (existing)
        return existing->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The name of the temporary file that exists under a name of its own, for
// discardPendingTemporaryFile; a fixed buffer, as a signal handler may read it.
char pendingName[PATH_MAX + 1];
std::atomic<bool> pendingSet { false };

// Interrupts are held while a temporary file has a name of its own, so that
// an interrupt arriving then takes effect once the name is gone again.
class InterruptsHeld {
public:
    InterruptsHeld()
    {
        sigset_t interrupts;
        sigemptyset(&interrupts);
        for (int s : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
            sigaddset(&interrupts, s);
        pthread_sigmask(SIG_BLOCK, &interrupts, &m_previous);
    }
    ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t m_previous {};
};

// The names of temporary files: the prefix and six letters or digits.
constexpr std::string_view temporaryPrefix = ".pluvane-";
constexpr std::size_t temporaryLetters = 6;
constexpr std::string_view temporaryLetterSet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A new file in the target's folder, removed again unless it is renamed over
// the target. It is made nameless where the file system allows (O_TMPFILE),
// so that nothing is left behind whatever stops the program while it is
// written; it gets a short name of its own only for the moment before it
// takes the target's. The short name keeps any name that fits the folder
// savable.
class TemporaryFile {
public:
    TemporaryFile(std::filesystem::path folder, mode_t mode) : m_folder(std::move(folder)), m_mode(mode)
    {
        m_fd = open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
            m_fd = createNamed();
        if (m_fd < 0)
            throw std::system_error(errno, std::generic_category());
    }

    // Makes the new file the user's as the old one was: its owner and group
    // where this process may set them (root: both; others: a group they
    // belong to), then its mode (after the owner, which clears set-user-ID
    // bits), then its extended attributes, ACLs among them. What cannot be
    // kept is said in `warnings`, naming `shownName`.
    void keepWhatMadeItTheUsers(
        const std::string& target, const struct stat* existing, const std::string& shownName, SaveWarnings& warnings)
    {
        if (existing) {
            struct stat now {};
            fstat(m_fd, &now);
            if (now.st_uid != existing->st_uid || now.st_gid != existing->st_gid) {
                // Only root gives a file away; others may set a group they
                // belong to.
                const bool root = geteuid() == 0;
                int error = root ? 0 : EPERM;
                if (fchown(m_fd, root ? existing->st_uid : static_cast<uid_t>(-1), existing->st_gid) != 0) {
                    error = errno;
                    if (root)
                        fchown(m_fd, static_cast<uid_t>(-1), existing->st_gid); // the group, at least
                }
                fstat(m_fd, &now);
                std::string lost;
                if (now.st_uid != existing->st_uid)
                    lost = "owner " + std::to_string(existing->st_uid) + " not kept, now " + std::to_string(now.st_uid);
                if (now.st_gid != existing->st_gid)
                    lost += (lost.empty() ? "" : ", ") + std::string("group ") + std::to_string(existing->st_gid)
                        + " not kept, now " + std::to_string(now.st_gid);
                if (!lost.empty())
                    warnings.push_back(shownName + ": " + lost + " (" + systemReason(error) + ")");
            }
        }
        fchmod(m_fd, m_mode);
        if (existing)
            copyExtendedAttributes(target, shownName, warnings);
    }

    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        forgetName(true);
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Writes the bytes and syncs them when asked. Throws EWriteError when the
    // file takes fewer bytes than written.
    void write(std::span<const std::uint8_t> bytes, bool sync)
    {
        if (!writeAll(m_fd, bytes) || (sync && fdatasync(m_fd) != 0))
            throw EWriteError(systemReason(errno));
    }

    // Gives the file the target's name. Throws EWriteError when closing it
    // shows the data did not fit, which is where some file systems say so,
    // and EFCreateError, naming `shownName`, when it cannot be renamed.
    void replace(const std::string& target, const std::string& shownName)
    {
        if (m_name.empty() && !link())
            throw EFCreateError(shownName, systemReason(errno));
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            throw EWriteError(systemReason(errno));
        if (rename(m_name.c_str(), target.c_str()) != 0)
            throw EFCreateError(shownName, systemReason(errno));
        forgetName(false);
    }

private:
    void copyExtendedAttributes(const std::string& target, const std::string& shownName, SaveWarnings& warnings)
    {
        const ssize_t size = listxattr(target.c_str(), nullptr, 0);
        if (size <= 0)
            return;
        std::string names(static_cast<std::size_t>(size), '\0');
        const ssize_t got = listxattr(target.c_str(), names.data(), names.size());
        if (got <= 0)
            return;
        names.resize(static_cast<std::size_t>(got));
        for (std::size_t at = 0; at < names.size();) {
            const std::string name(names.c_str() + at);
            at += name.size() + 1;
            const ssize_t length = getxattr(target.c_str(), name.c_str(), nullptr, 0);
            std::string value(static_cast<std::size_t>(std::max<ssize_t>(length, 0)), '\0');
            const ssize_t read = length < 0 ? -1 : getxattr(target.c_str(), name.c_str(), value.data(), value.size());
            if (read < 0 || fsetxattr(m_fd, name.c_str(), value.data(), static_cast<std::size_t>(read), 0) != 0)
                warnings.push_back(
                    shownName + ": extended attribute " + name + " not kept (" + systemReason(errno) + ")");
        }
    }

    std::string freshName()
    {
        static std::mt19937 random { std::random_device {}() };
        std::string name(temporaryPrefix);
        for (std::size_t i = 0; i < temporaryLetters; ++i)
            name += temporaryLetterSet[random() % temporaryLetterSet.size()];
        return (m_folder / name).string();
    }

    void rememberName(std::string name)
    {
        m_name = std::move(name);
        if (m_name.size() <= PATH_MAX) {
            pendingSet = false;
            std::memcpy(pendingName, m_name.c_str(), m_name.size() + 1);
            pendingSet = true;
        }
    }

    void forgetName(bool remove)
    {
        if (m_name.empty())
            return;
        pendingSet = false;
        if (remove)
            unlink(m_name.c_str());
        m_name.clear();
    }

    // For a file system without nameless files.
    int createNamed()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = freshName();
            const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                rememberName(name);
                return fd;
            }
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }

    // Gives a nameless file a short name of its own in the folder.
    bool link()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = freshName();
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                rememberName(name);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    std::filesystem::path m_folder;
    mode_t m_mode;
    int m_fd = -1;
    std::string m_name;
};

// Whether a name is one this program gives its temporary files.
bool isTemporaryName(std::string_view name)
{
    return name.size() == temporaryPrefix.size() + temporaryLetters && name.starts_with(temporaryPrefix)
        && name.find_first_not_of(temporaryLetterSet, temporaryPrefix.size()) == std::string_view::npos;
}

// Removes the temporary files of this program's own pattern that a save
// stopped by force (SIGKILL, a power cut) left in `folder`: those of this
// user last changed more than a day ago, so a save running now in another
// process is never touched. Each folder is looked through once a run.
void removeStaleTemporaryFiles(const std::filesystem::path& folder)
{
    static std::mutex lock;
    static std::set<std::string> done;
    const std::lock_guard guard(lock);
    if (!done.insert(folder.string()).second)
        return;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const time_t dayAgo = time(nullptr) - 24 * 60 * 60;
    while (const dirent* entry = readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == geteuid() && st.st_mtime < dayAgo)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

} // namespace

SaveWarnings writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability)
{
    if (path.empty() || path.back() == '/')
        throw EFCreateError(path, systemReason(EISDIR));
    const std::string target = fileBehind(path);
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists) {
        // Only a regular file is replaced: not a folder, a FIFO, a socket or
        // a device, reached directly or through links; not a file its owner
        // has write-protected; and not one with other hard links, which a
        // new file in its place would part from.
        if (S_ISDIR(existing.st_mode))
            throw EFCreateError(path, systemReason(EISDIR));
        if (!S_ISREG(existing.st_mode))
            throw EFCreateError(path, "not a regular file");
        if ((existing.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
            throw EFCreateError(path, systemReason(EACCES));
        if (existing.st_nlink > 1)
            throw EFCreateError(path,
                "it has " + std::to_string(existing.st_nlink)
                    + " hard links, which a replaced file would lose; save under another name");
    }

    const std::filesystem::path folder = folderOf(target);
    removeStaleTemporaryFiles(folder);
    SaveWarnings warnings;
    const InterruptsHeld held;
    try {
        TemporaryFile file(folder, modeFor(exists ? &existing : nullptr));
        file.keepWhatMadeItTheUsers(target, exists ? &existing : nullptr, path, warnings);
        file.write(bytes, durability == Durability::SyncEachFile);
        file.replace(target, path);
    } catch (const std::system_error& e) {
        throw EFCreateError(path, systemReason(e.code().value()));
    }
    return warnings;
}

void writeToStandardOutput(std::span<const std::uint8_t> bytes)
{
    if (!writeAll(STDOUT_FILENO, bytes))
        throw EWriteError(systemReason(errno));
}

void discardPendingTemporaryFile() noexcept
{
    if (pendingSet)
        unlink(pendingName);
}

void syncFileSystemOf(const std::string& path)
{
    // The file itself, through any links, is on the file system to sync;
    // its folder serves when the file is gone.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncfs(fd);
    ::close(fd);
}

} // namespace pluvane
