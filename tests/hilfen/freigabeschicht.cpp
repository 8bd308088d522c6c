// A school's SMB share as its clients show it, for a test program that is
// started with this module preloaded (LD_PRELOAD). It acts only on files
// under the folder KESTRO_FREIGABE names (read at each call, so that a test
// may set it after its start), and only as KESTRO_FREIGABE_ART lists:
//   zeit    the server sets a written file's time of last change when its
//           handle is closed, some milliseconds after the last write (the
//           kernel's CIFS client);
//   sperre  a file that is open cannot be renamed, nor another renamed over
//           it (clients on the Samba library open files without share-delete).
// Unnamed temporary files (O_TMPFILE) are never offered there.
// Built without the sanitizers: it is loaded before their runtime.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How much later the server's time is than the last write's.
constexpr long spaeterNs = 20'000'000;

template <class F> F weiter(const char *name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

bool aktiv(const char *art)
{
    const char *ordner = std::getenv("KESTRO_FREIGABE");
    const char *arten = std::getenv("KESTRO_FREIGABE_ART");
    return ordner && *ordner && (!art || (arten && std::strstr(arten, art)));
}

// pfad (absolute, or from the working folder) lies under the share's folder.
bool darin(const char *pfad)
{
    const char *ordner = std::getenv("KESTRO_FREIGABE");
    if (!pfad || !ordner || !*ordner)
        return false;
    std::string ganz = pfad;
    if (ganz.empty() || ganz[0] != '/') {
        char hier[PATH_MAX];
        if (!getcwd(hier, sizeof hier))
            return false;
        ganz = std::string(hier) + '/' + ganz;
    }
    std::string vorn = ordner;
    while (vorn.size() > 1 && vorn.back() == '/')
        vorn.pop_back();
    return ganz.compare(0, vorn.size(), vorn) == 0 && (ganz.size() == vorn.size() || ganz[vorn.size()] == '/');
}

// This process holds the file at pfad open.
bool offen(const char *pfad)
{
    struct stat datei {};
    if (lstat(pfad, &datei) != 0 || !S_ISREG(datei.st_mode))
        return false;
    DIR *fds = opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool gefunden = false;
    while (const dirent *e = readdir(fds)) {
        const int fd = std::atoi(e->d_name);
        struct stat st {};
        if (e->d_name[0] != '.' && fd != dirfd(fds) && fstat(fd, &st) == 0 && st.st_dev == datei.st_dev
            && st.st_ino == datei.st_ino) {
            gefunden = true;
            break;
        }
    }
    closedir(fds);
    return gefunden;
}

bool umbenennenverweigert(const char *von, const char *nach)
{
    if (!aktiv("sperre") || !(darin(von) || darin(nach)) || !(offen(von) || offen(nach)))
        return false;
    errno = EBUSY;
    return true;
}

bool ohnetmpfile(const char *pfad, int flags)
{
    if ((flags & O_TMPFILE) != O_TMPFILE || !aktiv(nullptr) || !darin(pfad))
        return false;
    errno = EOPNOTSUPP;
    return true;
}

mode_t modus(int flags, va_list &weitere)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(weitere, int)) : 0;
}

} // namespace

extern "C" {

// Tests look it up to make sure that the module is loaded.
__attribute__((visibility("default"))) int kestro_freigabeschicht = 1;

__attribute__((visibility("default"))) int close(int fd)
{
    static const auto echt = weiter<int (*)(int)>("close");
    if (aktiv("zeit")) {
        const int alterrno = errno;
        const int flags = fcntl(fd, F_GETFL);
        struct stat st {};
        char name[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t laenge = readlink(link.c_str(), name, sizeof name - 1);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && laenge > 0 && fstat(fd, &st) == 0
            && S_ISREG(st.st_mode)) {
            name[laenge] = '\0';
            if (darin(name)) {
                struct timespec zeiten[2] = {{0, UTIME_OMIT}, st.st_mtim};
                zeiten[1].tv_nsec += spaeterNs;
                zeiten[1].tv_sec += zeiten[1].tv_nsec / 1'000'000'000;
                zeiten[1].tv_nsec %= 1'000'000'000;
                futimens(fd, zeiten);
            }
        }
        errno = alterrno;
    }
    return echt(fd);
}

__attribute__((visibility("default"))) int rename(const char *von, const char *nach)
{
    static const auto echt = weiter<int (*)(const char *, const char *)>("rename");
    return umbenennenverweigert(von, nach) ? -1 : echt(von, nach);
}

__attribute__((visibility("default"))) int renameat(int vonordner, const char *von, int nachordner, const char *nach)
{
    static const auto echt = weiter<int (*)(int, const char *, int, const char *)>("renameat");
    const bool hier = vonordner == AT_FDCWD && nachordner == AT_FDCWD;
    return hier && umbenennenverweigert(von, nach) ? -1 : echt(vonordner, von, nachordner, nach);
}

__attribute__((visibility("default"))) int renameat2(int vonordner, const char *von, int nachordner,
                                                     const char *nach, unsigned int flags)
{
    static const auto echt = weiter<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const bool hier = vonordner == AT_FDCWD && nachordner == AT_FDCWD;
    return hier && umbenennenverweigert(von, nach) ? -1 : echt(vonordner, von, nachordner, nach, flags);
}

__attribute__((visibility("default"))) int open(const char *pfad, int flags, ...)
{
    static const auto echt = weiter<int (*)(const char *, int, ...)>("open");
    va_list weitere;
    va_start(weitere, flags);
    const mode_t m = modus(flags, weitere);
    va_end(weitere);
    return ohnetmpfile(pfad, flags) ? -1 : echt(pfad, flags, m);
}

__attribute__((visibility("default"))) int open64(const char *pfad, int flags, ...)
{
    static const auto echt = weiter<int (*)(const char *, int, ...)>("open64");
    va_list weitere;
    va_start(weitere, flags);
    const mode_t m = modus(flags, weitere);
    va_end(weitere);
    return ohnetmpfile(pfad, flags) ? -1 : echt(pfad, flags, m);
}

} // extern "C"
