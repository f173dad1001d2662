// An X server of the benchmark's own: without a display, Xvfb is started on a free
// display number, so that painting really reaches an X server and its cost is seen.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zarn {

class TOwnXvfb {
public:
    TOwnXvfb() = default;
    TOwnXvfb(const TOwnXvfb&) = delete;
    TOwnXvfb& operator=(const TOwnXvfb&) = delete;
    ~TOwnXvfb() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }

    // Starts the server when DISPLAY is unset and no other platform was chosen; false
    // when none was needed or it could not start. Says what it did on stderr.
    bool StartIfNoDisplay() {
        const char* Display = std::getenv("DISPLAY");
        const char* Platform = std::getenv("QT_QPA_PLATFORM");
        if ((Display && *Display) || (Platform && std::string(Platform) != "xcb")) return false;
        int Pipe[2];
        if (pipe(Pipe) != 0) return false;
        const pid_t Pid = fork();
        if (Pid < 0) return false;
        if (Pid == 0) {
            close(Pipe[0]);
            // The server's chatter would mix with the results.
            const int Null = open("/dev/null", O_WRONLY);
            if (Null >= 0) {
                dup2(Null, STDOUT_FILENO);
                dup2(Null, STDERR_FILENO);
            }
            const std::string Fd = std::to_string(Pipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "3840x2160x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(Pipe[1]);
        // Xvfb writes the display number it took once it accepts clients.
        std::string Number;
        char C;
        while (read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
        close(Pipe[0]);
        if (Number.empty()) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
            std::fprintf(stderr, "DISPLAY is unset and Xvfb could not start; install xvfb\n");
            return false;
        }
        FPid = Pid;
        const std::string Name = ":" + Number;
        setenv("DISPLAY", Name.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::fprintf(stderr, "DISPLAY is unset: started Xvfb on %s (pid %d) for this run\n", Name.c_str(), int(Pid));
        return true;
    }

    bool Running() const { return FPid > 0; }

    // CPU seconds the server has used so far, user and system.
    double CpuSeconds() const {
        if (FPid <= 0) return 0;
        std::ifstream Stat("/proc/" + std::to_string(FPid) + "/stat");
        std::string Text((std::istreambuf_iterator<char>(Stat)), std::istreambuf_iterator<char>());
        // The fields after the command name, which is in parentheses and may hold spaces.
        std::istringstream Rest(Text.substr(Text.rfind(')') + 2));
        std::string Field;
        unsigned long long User = 0, System = 0;
        for (int I = 3; I <= 15 && Rest >> Field; ++I) {
            if (I == 14) User = std::stoull(Field);
            if (I == 15) System = std::stoull(Field);
        }
        return double(User + System) / double(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t FPid = 0;
};

} // namespace Zarn
