// Stands between a program and flock(2), unlink(2), statx(2), open(2) and
// readlink(2) in /proc, and the clock it reads (clock_gettime(2),
// gettimeofday(2)), when it is preloaded (LD_PRELOAD), for the tests of
// folder locks where file systems do not work as usual. Set in the program's
// environment (read at each call):
// KESTRO_FLOCK_FEHLER   every flock fails with ENOLCK, as on a share
//                       without a lock daemon;
// KESTRO_FLOCK_DATEI    the first exclusive flock on the file of this path
// KESTRO_FLOCK_HALT     makes the file of this path and waits until it is
//                       gone (a minute at most) before it goes on, so that a
//                       test can act in between (once for each path);
// KESTRO_UNLINK_BELEGT  "offen": removing a file that this process holds
//                       open fails with EBUSY, as on a share whose clients
//                       open files without share-delete; "immer": removing
//                       any file fails so;
// KESTRO_OHNE_EINHAENGUNG statx gives no mount id, as kernels before 5.8;
// KESTRO_PROC           a folder that stands in for /proc wherever it holds
//                       the entry asked for: a process list, mount table or
//                       list of locks made up by a test ("/proc/locks" is
//                       read from its "locks", "/proc/42/stat" from
//                       "42/stat"). An entry there that is no symbolic link
//                       stands for a link this user may not read, as
//                       another user's /proc/<pid>/exe (EACCES). Every other
//                       entry is the real one;
// KESTRO_UHR_VERSATZ    this computer's clock (the time of day) runs that
//                       many seconds ahead of the files' times (behind where
//                       negative), as it does of a share whose server keeps
//                       another time.
// Built without Qt: it is loaded before everything else.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

bool istDatei(int fd, const char *pfad)
{
    char name[64];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    char ziel[PATH_MAX];
    const ssize_t n = ::readlink(name, ziel, sizeof ziel - 1);
    if (n < 0)
        return false;
    ziel[n] = '\0';
    return std::strcmp(ziel, pfad) == 0;
}

void anhalten(const char *marke)
{
    const int fd = ::open(marke, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    for (int i = 0; i < 3000 && ::access(marke, F_OK) == 0; ++i)
        ::usleep(20000);
}

// This process holds the file (dirfd, pfad) open.
bool offen(int dirfd, const char *pfad)
{
    struct stat datei {};
    if (::fstatat(dirfd, pfad, &datei, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool gefunden = false;
    while (const dirent *e = ::readdir(fds)) {
        const int fd = std::atoi(e->d_name);
        struct stat st {};
        if (e->d_name[0] != '.' && fd != ::dirfd(fds) && ::fstat(fd, &st) == 0 && st.st_dev == datei.st_dev
            && st.st_ino == datei.st_ino) {
            gefunden = true;
            break;
        }
    }
    ::closedir(fds);
    return gefunden;
}

// The entry of KESTRO_PROC that stands in for pfad, in ersatz: false where
// pfad lies outside /proc or the folder holds no such entry.
bool ersetzt(const char *pfad, char (&ersatz)[PATH_MAX])
{
    const char *proc = std::getenv("KESTRO_PROC");
    if (!proc || !pfad || std::strncmp(pfad, "/proc/", 6) != 0)
        return false;
    struct stat st {};
    const int n = std::snprintf(ersatz, sizeof ersatz, "%s/%s", proc, pfad + 6);
    return n > 0 && n < int(sizeof ersatz) && ::lstat(ersatz, &st) == 0;
}

// The mode argument of an open that makes a file.
mode_t modus(int flags, va_list argumente)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(argumente, int)) : 0;
}

bool belegt(int dirfd, const char *pfad)
{
    const char *art = std::getenv("KESTRO_UNLINK_BELEGT");
    if (!art)
        return false;
    return std::strcmp(art, "immer") == 0 || (std::strcmp(art, "offen") == 0 && offen(dirfd, pfad));
}

} // namespace

extern "C" int flock(int fd, int operation) noexcept
{
    using Echt = int (*)(int, int);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "flock"));
    if (std::getenv("KESTRO_FLOCK_FEHLER")) {
        errno = ENOLCK;
        return -1;
    }
    const char *datei = std::getenv("KESTRO_FLOCK_DATEI");
    const char *marke = std::getenv("KESTRO_FLOCK_HALT");
    if (datei && marke && (operation & LOCK_EX) && istDatei(fd, datei)) {
        // The path last held up: each path once.
        static std::mutex schutz;
        static char angehalten[PATH_MAX];
        bool erstes = false;
        {
            const std::lock_guard<std::mutex> sperre(schutz);
            erstes = std::strcmp(angehalten, datei) != 0;
            if (erstes)
                std::snprintf(angehalten, sizeof angehalten, "%s", datei);
        }
        if (erstes)
            anhalten(marke);
    }
    return echt(fd, operation);
}

namespace {

using Echtoeffnen = int (*)(int, const char *, int, ...);

// The real openat or openat64, with pfad replaced where KESTRO_PROC stands in for it.
int umgeleitetoeffnen(Echtoeffnen echt, int dirfd, const char *pfad, int flags, mode_t m)
{
    char ersatz[PATH_MAX];
    return echt(dirfd, ersetzt(pfad, ersatz) ? ersatz : pfad, flags, m);
}

} // namespace

// The mode argument of an open that makes a file, as m.
#define MODUS_LESEN(m)                                                                                                 \
    va_list argumente;                                                                                                 \
    va_start(argumente, flags);                                                                                        \
    const mode_t m = modus(flags, argumente);                                                                          \
    va_end(argumente)

extern "C" int openat(int dirfd, const char *pfad, int flags, ...) noexcept
{
    static const auto echt = reinterpret_cast<Echtoeffnen>(::dlsym(RTLD_NEXT, "openat"));
    MODUS_LESEN(m);
    return umgeleitetoeffnen(echt, dirfd, pfad, flags, m);
}

extern "C" int openat64(int dirfd, const char *pfad, int flags, ...) noexcept
{
    static const auto echt = reinterpret_cast<Echtoeffnen>(::dlsym(RTLD_NEXT, "openat64"));
    MODUS_LESEN(m);
    return umgeleitetoeffnen(echt, dirfd, pfad, flags, m);
}

extern "C" int open(const char *pfad, int flags, ...) noexcept
{
    MODUS_LESEN(m);
    return openat(AT_FDCWD, pfad, flags, m);
}

extern "C" int open64(const char *pfad, int flags, ...) noexcept
{
    MODUS_LESEN(m);
    return openat64(AT_FDCWD, pfad, flags, m);
}

extern "C" ssize_t readlink(const char *pfad, char *puffer, size_t groesse) noexcept
{
    using Echt = ssize_t (*)(const char *, char *, size_t);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "readlink"));
    char ersatz[PATH_MAX];
    if (!ersetzt(pfad, ersatz))
        return echt(pfad, puffer, groesse);
    struct stat st {};
    if (::lstat(ersatz, &st) == 0 && !S_ISLNK(st.st_mode)) {
        errno = EACCES;
        return -1;
    }
    return echt(ersatz, puffer, groesse);
}

extern "C" int unlinkat(int dirfd, const char *pfad, int flags) noexcept
{
    using Echt = int (*)(int, const char *, int);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "unlinkat"));
    if (!(flags & AT_REMOVEDIR) && belegt(dirfd, pfad)) {
        errno = EBUSY;
        return -1;
    }
    return echt(dirfd, pfad, flags);
}

extern "C" int unlink(const char *pfad) noexcept { return unlinkat(AT_FDCWD, pfad, 0); }

extern "C" int statx(int dirfd, const char *pfad, int flags, unsigned int maske, struct statx *st) noexcept
{
    using Echt = int (*)(int, const char *, int, unsigned int, struct statx *);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "statx"));
    const int r = echt(dirfd, pfad, flags, maske, st);
    if (r == 0 && std::getenv("KESTRO_OHNE_EINHAENGUNG"))
        st->stx_mask &= ~STATX_MNT_ID;
    return r;
}

namespace {

// The offset of KESTRO_UHR_VERSATZ in seconds, 0 without it.
time_t versatz()
{
    const char *wert = std::getenv("KESTRO_UHR_VERSATZ");
    return wert ? time_t(std::atoll(wert)) : 0;
}

} // namespace

extern "C" int clock_gettime(clockid_t uhr, struct timespec *zeit) noexcept
{
    using Echt = int (*)(clockid_t, struct timespec *);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "clock_gettime"));
    const int r = echt(uhr, zeit);
    if (r == 0 && (uhr == CLOCK_REALTIME || uhr == CLOCK_REALTIME_COARSE))
        zeit->tv_sec += versatz();
    return r;
}

extern "C" int gettimeofday(struct timeval *zeit, void *zone) noexcept
{
    using Echt = int (*)(struct timeval *, void *);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "gettimeofday"));
    const int r = echt(zeit, zone);
    if (r == 0)
        zeit->tv_sec += versatz();
    return r;
}
