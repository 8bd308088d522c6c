// Stands between a program and flock(2) when it is preloaded (LD_PRELOAD),
// for the tests of folder locks where file locks do not work as usual. Set in
// the program's environment:
// KESTRO_FLOCK_FEHLER   every flock fails with ENOLCK, as on a share
//                       without a lock daemon;
// KESTRO_FLOCK_DATEI    the first exclusive flock on the file of this path
// KESTRO_FLOCK_HALT     makes the file of this path and waits until it is
//                       gone (a minute at most) before it goes on, so that a
//                       test can act in between.
// Built without Qt: it is loaded before everything else.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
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

} // namespace

extern "C" int flock(int fd, int operation) noexcept
{
    using Echt = int (*)(int, int);
    static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "flock"));
    if (std::getenv("KESTRO_FLOCK_FEHLER")) {
        errno = ENOLCK;
        return -1;
    }
    static std::atomic<bool> angehalten{false};
    const char *datei = std::getenv("KESTRO_FLOCK_DATEI");
    const char *marke = std::getenv("KESTRO_FLOCK_HALT");
    if (datei && marke && (operation & LOCK_EX) && istDatei(fd, datei) && !angehalten.exchange(true))
        anhalten(marke);
    return echt(fd, operation);
}
