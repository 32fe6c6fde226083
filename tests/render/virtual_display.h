// Processes for the window test and the window benchmark: spawning programs with extra
// environment variables (never through a shell), a pipe on which a started program says it is
// ready, and a virtual X display (Xvfb) on a free display number, stopped again when it goes out
// of scope.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace render_testing {

inline bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;
        }
        folder += '/';
        folder += program;
        if (access(folder.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Starts a program with extra environment variables; its output (both streams) goes to
// `output_file`. Returns the process id, or -1.
inline pid_t spawn(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& extra,
                   const std::string& output_file = "/dev/null") {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!extra.contains(text.substr(0, text.find('=')))) {
            environment.push_back(text);
        }
    }
    for (const auto& [name, value] : extra) {
        std::string entry = name;
        entry += '=';
        entry += value;
        environment.push_back(std::move(entry));
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Whether the process has ended (reaping it); its status in `status`.
inline bool exited(pid_t pid, int* status) {
    return waitpid(pid, status, WNOHANG) == pid;
}

// Waits until the process ends (reaping it), at most `patience`; its status in `status`. The
// patience is a safety net only: a process that ends sooner returns sooner.
inline bool ended_within(pid_t pid, int* status,
                         std::chrono::milliseconds patience = std::chrono::milliseconds(60000)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!exited(pid, status)) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Asks the process to end (SIGTERM), waits up to `patience`, then kills it. Returns its exit
// status, or -1 when it had to be killed or did not exit normally.
inline int stop_process(pid_t& pid,
                        std::chrono::milliseconds patience = std::chrono::milliseconds(3000)) {
    int status = -1;
    if (pid <= 0) {
        return -1;
    }
    // Ended already: its status, or nothing when it was reaped before (its number may belong to
    // another process by now, which must not be sent anything).
    if (const pid_t ended = waitpid(pid, &status, WNOHANG); ended != 0) {
        const bool ours = ended == pid;
        pid = -1;
        return ours && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    kill(pid, SIGTERM);
    bool done = false;
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!(done = exited(pid, &status)) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        status = -1;
    }
    pid = -1;
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program to its end; its exit status and what it printed.
inline int run_program(const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& extra,
                       std::string* output = nullptr) {
    static int counter = 0;
    const std::string file =
        (std::filesystem::temp_directory_path() /
         ("varnolet-run-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
            .string();
    const pid_t pid = spawn(arguments, extra, file);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (output != nullptr) {
        std::ifstream in(file);
        *output = std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A pipe on which a program started next says it is ready: it inherits the write end (named by
// `write_end()`), writes a line and closes it. wait() blocks until that line comes, or until the
// program ends without one.
class ReadyPipe {
public:
    ReadyPipe() {
        int ends[2] = {-1, -1};
        if (pipe2(ends, O_CLOEXEC) == 0) {
            read_ = ends[0];
            write_ = ends[1];
            // Only the write end passes to the program.
            fcntl(write_, F_SETFD, 0);
        }
    }
    ~ReadyPipe() {
        close_end(read_);
        close_end(write_);
    }
    ReadyPipe(const ReadyPipe&) = delete;
    ReadyPipe& operator=(const ReadyPipe&) = delete;

    int write_end() const { return write_; }

    // The line the program wrote, without its line end; empty when it ended, closed the pipe
    // without one, or `patience` went by (a safety net far beyond any real start).
    std::string wait(std::chrono::milliseconds patience = std::chrono::milliseconds(120000)) {
        // The program holds its own write end now: ours closed, its end reads as an end of file.
        close_end(write_);
        std::string line;
        const auto end = std::chrono::steady_clock::now() + patience;
        while (read_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd watched{read_, POLLIN, 0};
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
                return {};
            }
            char c = 0;
            if (read(read_, &c, 1) != 1) {
                return {};
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
        return {};
    }

private:
    static void close_end(int& end) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }

    int read_ = -1;
    int write_ = -1;
};

class VirtualDisplay {
public:
    // Starts Xvfb on the first free display from :140; `name()` is empty when that failed.
    explicit VirtualDisplay(const std::string& screen = "720x1280x24") {
        if (!on_path("Xvfb")) {
            return;
        }
        for (int number = 140; number < 200; ++number) {
            const std::string digits = std::to_string(number);
            const std::string socket = std::string("/tmp/.X11-unix/X").append(digits);
            const std::string lock = std::string("/tmp/.X").append(digits).append("-lock");
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) {
                continue;
            }
            const std::string display = std::string(":").append(digits);
            // Xvfb writes its display number once it takes connections; one that loses the
            // number to a server started meanwhile exits without writing it.
            ReadyPipe ready;
            pid_ = spawn({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp", "-displayfd",
                          std::to_string(ready.write_end())},
                         {});
            if (pid_ > 0 && ready.wait() == digits) {
                name_ = display;
                return;
            }
            stop_process(pid_);
        }
    }
    ~VirtualDisplay() { stop_process(pid_); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

} // namespace render_testing
