// One timed start: startlauf <program> [arguments...] starts the program,
// which ends itself at its end points (bench/startende.h) and reports its
// clock and CPU time there and at the start of its main. Prints, all in
// microseconds: for the first idle and for the intro complete the wall time
// from the spawn (before the dynamic loader maps the libraries) and the
// program's CPU time since its start (columns 1 to 4), then the same two
// spans from the first statement of main (columns 5 to 8), and a ninth
// figure the program reports, as it reports it. The program's own messages
// on standard error are dropped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char **environ;

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: startlauf <Programm> [Argumente...]\n");
        return 2;
    }
    int rohr[2];
    if (pipe(rohr) != 0)
        return 1;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    // The toolkit's start-up remarks would drown the figures.
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    timespec anfang{};
    clock_gettime(CLOCK_MONOTONIC, &anfang);
    pid_t kind = 0;
    if (posix_spawn(&kind, argv[1], &aktionen, nullptr, argv + 1, environ) != 0) {
        std::perror("posix_spawn");
        return 1;
    }
    close(rohr[1]);
    char puffer[128] = {};
    size_t gelesen = 0;
    for (ssize_t n; gelesen < sizeof puffer - 1 && (n = read(rohr[0], puffer + gelesen, sizeof puffer - 1 - gelesen)) > 0;)
        gelesen += size_t(n);
    int status = 0;
    waitpid(kind, &status, 0);
    long long leerlauf = 0;
    long long leerlaufCpu = 0;
    long long komplett = 0;
    long long komplettCpu = 0;
    long long mainbeginn = 0;
    long long mainCpu = 0;
    long long zusatz = -1;
    if (std::sscanf(puffer, "%lld %lld %lld %lld %lld %lld %lld", &leerlauf, &leerlaufCpu, &komplett, &komplettCpu,
                    &mainbeginn, &mainCpu, &zusatz) < 6 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s hat keinen Endpunkt gemeldet\n", argv[1]);
        return 1;
    }
    const long long start = anfang.tv_sec * 1000000000LL + anfang.tv_nsec;
    std::printf("%lld %lld %lld %lld %lld %lld %lld %lld", (leerlauf - start) / 1000, leerlaufCpu,
                (komplett - start) / 1000, komplettCpu, (leerlauf - mainbeginn) / 1000, leerlaufCpu - mainCpu,
                (komplett - mainbeginn) / 1000, komplettCpu - mainCpu);
    if (zusatz >= 0)
        std::printf(" %lld", zusatz);
    std::printf("\n");
    return 0;
}
