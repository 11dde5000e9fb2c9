// Launch to the first frame shown: the whole program started as a process (offscreen video, no sound
// device, an empty data folder), timed from the spawn until it logs that its first frame was swapped.
// Each iteration is one launch; the program is then told to quit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kFirstFrameLine = "first frame shown";
constexpr int kGiveUpMilliseconds = 20000;

// Seconds from spawn to the line, or a negative number when the program never logged it.
double LaunchToFirstFrame(const std::string& dataFolder) {
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("FELTLINE_DATA_DIR=" + dataFolder);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = FELTLINE_PROGRAM, seed = "--seed", one = "1";
    char* argv[] = {program.data(), seed.data(), one.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1.0;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        pollfd p{out[0], POLLIN, 0};
        while (seen.find(kFirstFrameLine) == std::string::npos && poll(&p, 1, kGiveUpMilliseconds) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<size_t>(n));
        }
        if (seen.find(kFirstFrameLine) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGTERM);
        // Drain what it still says so that it never blocks on a full pipe while quitting.
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    return seconds;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("feltline_startup_" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const double seconds = LaunchToFirstFrame(data.string());
        if (seconds < 0.0) {
            state.SkipWithError("the program never showed a frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(5)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
