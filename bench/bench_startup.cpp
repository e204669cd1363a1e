// Start-up time and peak memory of the whole application beside a bare Qt
// dialog with the same controls. Each iteration starts one program as a new
// process (fork and exec, QT_QPA_PLATFORM=offscreen) and times it from just
// before the fork until wait4 has reaped it; the program ends by itself right
// after its first picture. Peak memory is the child's ru_maxrss from wait4.
// Both programs run with default settings: XDG_CONFIG_HOME is an empty folder
// of the driver's own, emptied again before every run, so no remembered
// window or mode is read.
//
// Counters per benchmark:
//   first_picture_ms  fork to the moment the first picture was on screen
//   peak_rss_MiB      mean peak resident set size of one run
//   peak_rss_max_MiB  the largest of them
// After both have run, the ratios application / bare dialog are printed
// (medians of all runs, over every repetition) against the goals: start-up at
// most 1.1, memory at most 1.08. The goals are only reported: the program
// fails only when a dialog does not start, does not reach its first picture,
// or the two dialogs no longer have the same controls.
//
// Options of its own (besides Google Benchmark's):
//   --runs=N      runs per benchmark and repetition (default 15)
//   --smoke       one run each: checks that both programs start and reach
//                 their first picture (the tests run it so)
//   --app=PATH    the application's start-up program (default: the build's)
//   --bare=PATH   the bare dialog's program (default: the build's)
// With --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// the two programs' repetitions are interleaved.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string g_app = VORANT_STARTUP_APP;
std::string g_bare = VORANT_STARTUP_BARE;
int g_runs = 15;
bool g_failed = false; // a run did not end normally after its first picture
std::string g_configHome; // the children's XDG_CONFIG_HOME, emptied before every run
constexpr double kStartupGoal = 1.1;
constexpr double kMemoryGoal = 1.08;

// Settings a run left behind would be read by the next one: start every run
// from an empty configuration folder.
bool EmptyConfigHome(std::string& error)
{
    std::error_code ec;
    std::filesystem::remove_all(g_configHome, ec);
    if (!ec)
        std::filesystem::create_directory(g_configHome, ec);
    if (ec)
        error = "cannot empty " + g_configHome + ": " + ec.message();
    return !ec;
}

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct RunResult {
    bool ok = false;
    std::string error;
    double seconds = 0;      // fork to reaped
    double firstPicture = 0; // fork to first picture
    long maxRssKiB = 0;
    std::string report; // what the program wrote after its time stamp
};

// The parent's environment with the platform and the report pipe set.
std::vector<std::string> ChildEnvironment(int reportFd, bool geometry)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("VORANT_BENCH_", 0) == 0 ||
            entry.rfind("XDG_CONFIG_HOME=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CONFIG_HOME=" + g_configHome);
    env.push_back("VORANT_BENCH_FD=" + std::to_string(reportFd));
    if (geometry)
        env.push_back("VORANT_BENCH_GEOMETRY=1");
    return env;
}

RunResult RunOnce(const std::string& programPath, bool geometry = false)
{
    RunResult result;
    const char* program = programPath.c_str();
    if (!EmptyConfigHome(result.error))
        return result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        result.error = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);

    // Everything the child needs is built before the fork.
    const std::vector<std::string> env = ChildEnvironment(pipeFds[1], geometry);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execve(program, argv, envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (devNull >= 0)
        close(devNull);
    if (pid < 0) {
        close(pipeFds[0]);
        result.error = std::string("fork: ") + std::strerror(errno);
        return result;
    }

    int status = 0;
    rusage usage{};
    pid_t waited;
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    const double end = Now();

    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(pipeFds[0]);

    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.error = std::string(program) + " did not end normally (status " + std::to_string(status) + ")";
        return result;
    }
    const size_t eol = out.find('\n');
    if (eol == std::string::npos) {
        result.error = std::string(program) + " ended without reporting its first picture";
        return result;
    }
    const double pictureAt = std::strtoll(out.substr(0, eol).c_str(), nullptr, 10) * 1e-9;
    result.ok = true;
    result.seconds = end - start;
    result.firstPicture = pictureAt - start;
    result.maxRssKiB = usage.ru_maxrss;
    result.report = out.substr(eol + 1);
    return result;
}

struct Samples {
    std::vector<double> seconds;
    std::vector<double> firstPicture;
    std::vector<double> rssMiB;
};
std::map<std::string, Samples> g_samples; // by program, from the last run of each benchmark

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_Startup(benchmark::State& state, const std::string& program)
{
    // One run first, untimed: the program's pages come into the page cache.
    if (const RunResult warm = RunOnce(program); !warm.ok) {
        g_failed = true;
        state.SkipWithError(warm.error.c_str());
        return;
    }
    Samples samples;
    for (auto _ : state) {
        const RunResult run = RunOnce(program);
        if (!run.ok) {
            g_failed = true;
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        samples.seconds.push_back(run.seconds);
        samples.firstPicture.push_back(run.firstPicture);
        samples.rssMiB.push_back(double(run.maxRssKiB) / 1024.0);
    }
    const double n = double(samples.seconds.size());
    double pictureSum = 0, rssSum = 0, rssMax = 0;
    for (size_t i = 0; i < samples.seconds.size(); ++i) {
        pictureSum += samples.firstPicture[i];
        rssSum += samples.rssMiB[i];
        rssMax = std::max(rssMax, samples.rssMiB[i]);
    }
    state.counters["first_picture_ms"] = pictureSum / n * 1e3;
    state.counters["peak_rss_MiB"] = rssSum / n;
    state.counters["peak_rss_max_MiB"] = rssMax;
    // Every repetition adds its runs: the ratios are medians of them all.
    Samples& all = g_samples[program];
    all.seconds.insert(all.seconds.end(), samples.seconds.begin(), samples.seconds.end());
    all.firstPicture.insert(all.firstPicture.end(), samples.firstPicture.begin(), samples.firstPicture.end());
    all.rssMiB.insert(all.rssMiB.end(), samples.rssMiB.begin(), samples.rssMiB.end());
}

void RegisterBenchmarks()
{
    // A fixed number of runs, so that no run is spent estimating how many to make.
    for (const auto& [name, program] : {std::pair{"BM_Startup/bare_dialog", &g_bare},
                                        std::pair{"BM_Startup/application", &g_app}}) {
        benchmark::RegisterBenchmark(name, [program](benchmark::State& state) { BM_Startup(state, *program); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(g_runs);
    }
}

// Both dialogs must show the same controls at the same places, or the
// comparison says nothing.
bool SameControls()
{
    const RunResult app = RunOnce(g_app, true);
    const RunResult bare = RunOnce(g_bare, true);
    if (!app.ok || !bare.ok) {
        std::fprintf(stderr, "cannot compare the controls: %s\n", (app.ok ? bare : app).error.c_str());
        return false;
    }
    if (app.report == bare.report)
        return true;
    std::fprintf(stderr, "the bare dialog no longer matches the main window\n--- application\n%s--- bare dialog\n%s",
                 app.report.c_str(), bare.report.c_str());
    return false;
}

// Needs runs of both programs (a filter may have left one out).
void PrintRatios()
{
    const auto app = g_samples.find(g_app);
    const auto bare = g_samples.find(g_bare);
    if (app == g_samples.end() || bare == g_samples.end())
        return;
    const auto line = [](const char* what, double a, double b, double goal, const char* unit) {
        const double ratio = a / b;
        std::printf("%-22s application %8.2f %s, bare dialog %8.2f %s, ratio %.3f (goal <= %.2f: %s)\n", what, a,
                    unit, b, unit, ratio, goal, ratio <= goal ? "met" : "MISSED");
    };
    std::printf("\nMedians of %zu and %zu runs:\n", app->second.seconds.size(), bare->second.seconds.size());
    line("start-up to exit", Median(app->second.seconds) * 1e3, Median(bare->second.seconds) * 1e3, kStartupGoal,
         "ms");
    line("start-up to picture", Median(app->second.firstPicture) * 1e3, Median(bare->second.firstPicture) * 1e3,
         kStartupGoal, "ms");
    line("peak memory", Median(app->second.rssMiB), Median(bare->second.rssMiB), kMemoryGoal, "MiB");
}


// Takes this program's own options out of argv; false on a bad value.
bool ParseOwnOptions(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--smoke") {
            g_runs = 1;
        } else if (arg.rfind("--runs=", 0) == 0) {
            g_runs = std::atoi(arg.c_str() + 7);
            if (g_runs < 1) {
                std::fprintf(stderr, "--runs needs a positive number\n");
                return false;
            }
        } else if (arg.rfind("--app=", 0) == 0) {
            g_app = arg.substr(6);
        } else if (arg.rfind("--bare=", 0) == 0) {
            g_bare = arg.substr(7);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ParseOwnOptions(argc, argv))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::string folder = (std::filesystem::temp_directory_path() / "vorant-bench-config.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "cannot create a configuration folder: %s\n", std::strerror(errno));
        return 1;
    }
    g_configHome = folder;
    struct RemoveFolder {
        ~RemoveFolder()
        {
            std::error_code ec;
            std::filesystem::remove_all(g_configHome, ec);
        }
    } removeFolder;

    if (!SameControls())
        return 1;
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    if (g_failed) {
        std::fprintf(stderr, "a program did not reach its first picture (see the benchmark's error above)\n");
        return 1;
    }
    return 0;
}
