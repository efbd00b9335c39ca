// Start-up to the main window: the program started with a saved document (one data set of two
// columns of 200 rows, its table and graph on the page), timed from the moment the process is
// started until its main window, titled with the document, is shown, exposed and painted
// (ShownWindowWatch). Each iteration pairs it with the reference, a minimal QMainWindow program
// titled alike (StartupMinimalWindow), in the same run, alternating which goes first; "ratio" is
// the median of ours over the median of the reference (goal: 2).
//  - with_pause:    the program as it is, its splash kept up at least 500 ms;
//  - without_pause: the same start-up with the splash's minimum set to 0 (the set-up the tests
//                   use), which shows what start-up costs besides the pause.
// The stage columns are medians of ours: load (process start to main), qt (QApplication made),
// init (start-up until it returns) and paint (until the window is seen); minimal_load is the
// reference's load. cpu and minimal_cpu are the processor time each child used until its window
// was seen (all threads, user and system; the pause uses none), cpu_ratio their ratio: on a
// machine shared with other work, the wall-clock figures hold time spent waiting for a
// processor, the processor times do not.
// Both run on the platform QT_QPA_PLATFORM names (offscreen when unset); under Xvfb, set it to
// xcb and DISPLAY. Each child gets fresh preference and runtime folders, so neither the user's
// preferences nor a running copy of the program play a part.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GSafeFileWrite.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "WSource/Shell/CWinTavik.h"
#include "bench/support/BenchmarkMain.h"
#include "bench/support/Median.h"
#include "bench/support/ShownWindowWatch.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kChildSwitch = "--startup-child=";
constexpr int kChildSeconds = 30;
constexpr int kDocumentRows = 200;

// ---- The children ----

// The program as app/main.cpp runs it, with the document named on its command line.
int RunProgramChild(bool pause, const std::string& document)
{
    WriteStartupStage("main");
    IgnoreFileSizeLimitSignal();
    static int argc = 1;
    static char name[] = "tabulix";
    static char* argv[] = {name, nullptr};
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulix"));
    WriteStartupStage("application");
    CWinTavik application;
    if (!pause)
        application.SetSplashMilliseconds(0);
    const ShownWindowWatch watch(QString::fromStdString(fs::path(document).filename().string()));
    if (!application.InitInstance({document}))
        return EXIT_FAILURE;
    WriteStartupStage("started");
    return QApplication::exec();
}

// Starts the program without a document and saves its new content, with numbers in its
// first data set's columns, at the path.
int SaveDocumentChild(const std::string& path)
{
    static int argc = 1;
    static char name[] = "tabulix";
    static char* argv[] = {name, nullptr};
    QApplication qtApplication(argc, argv);
    CWinTavik application;
    application.SetSplashMilliseconds(0);
    if (!application.InitInstance({}))
        return EXIT_FAILURE;
    GApplicationBrain* brain = application.GetBrain();
    GDataWorld* world = brain->GetDataWorld();
    const std::vector<int> sets = world->GetNormalDataSetIDs();
    if (sets.empty())
        return EXIT_FAILURE;
    int column = 0;
    for (int id : world->GetColumnIDs(sets.front())) {
        std::vector<double> values(kDocumentRows);
        for (int row = 0; row < kDocumentRows; ++row)
            values[row] = column == 0 ? row * 0.05 : std::sin(row * 0.05) + 0.01 * (row % 7);
        world->GetColumn(id)->AppendValues(values);
        ++column;
    }
    brain->GetDocument()->GetFileRef().AssignPath(path);
    brain->GetDocument()->SetUserFileName(fs::path(path).filename().string());
    const bool saved = brain->GetDocument()->Save();
    ::_exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

int RunChild(const std::string& mode, const std::string& document)
{
    if (mode == "with_pause" || mode == "without_pause")
        return RunProgramChild(mode == "with_pause", document);
    if (mode == "save")
        return SaveDocumentChild(document);
    return EXIT_FAILURE;
}

// ---- The parent ----

// A folder of the run's own: the document, and the children's preference and runtime folders.
struct RunFolder {
    fs::path path;
    RunFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tabulix-startup-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~RunFolder()
    {
        std::error_code error;
        if (!path.empty())
            fs::remove_all(path, error);
    }
};

RunFolder& Folder()
{
    static RunFolder folder;
    return folder;
}

// The children's environment: ours, with fresh preference and runtime folders.
std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            variables.push_back(text);
    }
    const fs::path config = Folder().path / "config";
    const fs::path runtime = Folder().path / "runtime";
    fs::create_directories(config);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    variables.push_back("XDG_CONFIG_HOME=" + config.string());
    variables.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        variables.push_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

// A child's stages in milliseconds after its start; empty when it failed.
using Stages = std::map<std::string, double>;

std::string ReadAll(int fd, int seconds)
{
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    return output;
}

Stages ParseStages(const std::string& output, std::chrono::steady_clock::time_point start)
{
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    Stages stages;
    std::istringstream lines(output);
    std::string name;
    long long at = 0;
    while (lines >> name >> at)
        stages[name] = static_cast<double>(at - startNs) * 1e-6;
    return stages;
}

// Runs a program with the arguments and reads its stages; a child that does not show its
// window in time is ended.
Stages RunTimedChild(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    static const std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return {};
    }
    const std::string output = ReadAll(pipeEnds[0], kChildSeconds);
    ::close(pipeEnds[0]);
    ::kill(child, SIGKILL);  // one that did not end by itself
    int status = 0;
    rusage used{};
    ::wait4(child, &status, 0, &used);
    Stages stages = ParseStages(output, start);
    if (stages.count("visible") == 0)
        return {};
    // The processor time the child used, all its threads: on a loaded machine the wall-clock
    // time holds the time it waited for a processor.
    stages["cpu"] = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 +
                    (used.ru_utime.tv_usec + used.ru_stime.tv_usec) * 1e-3;
    return stages;
}

std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

const std::string& SavedDocument()
{
    static const std::string path = [] {
        const std::string document = (Folder().path / "Lab.qz3").string();
        RunTimedChild({SelfPath(), kChildSwitch + "save", document});
        return fs::exists(document) ? document : std::string();
    }();
    return path;
}

// The stage's time after the one before it; NaN when either is missing (the window was seen
// before start-up returned).
double StageSpan(const Stages& stages, const char* from, const char* to)
{
    const auto at = [&stages](const char* name) {
        const auto found = stages.find(name);
        return found != stages.end() ? found->second : std::nan("");
    };
    return at(to) - (from != nullptr ? at(from) : 0.0);
}

void BM_StartupToMainWindow(benchmark::State& state, bool pause)
{
    const std::string& document = SavedDocument();
    if (document.empty()) {
        state.SkipWithError("the document could not be saved");
        return;
    }
    const std::vector<std::string> ours = {
        SelfPath(), kChildSwitch + (pause ? "with_pause" : "without_pause"), document};
    const std::vector<std::string> reference = {TABULIX_MINIMAL_WINDOW,
                                                fs::path(document).filename().string()};
    std::vector<double> oursMs, referenceMs, load, qt, init, paint, referenceLoad, oursCpu,
        referenceCpu;
    bool oursFirst = true;
    for (auto _ : state) {
        Stages ourStages, referenceStages;
        if (oursFirst) {
            ourStages = RunTimedChild(ours);
            referenceStages = RunTimedChild(reference);
        } else {
            referenceStages = RunTimedChild(reference);
            ourStages = RunTimedChild(ours);
        }
        oursFirst = !oursFirst;
        if (ourStages.empty() || referenceStages.empty()) {
            state.SkipWithError("a child did not show its window");
            return;
        }
        oursMs.push_back(ourStages.at("visible"));
        referenceMs.push_back(referenceStages.at("visible"));
        load.push_back(StageSpan(ourStages, nullptr, "main"));
        qt.push_back(StageSpan(ourStages, "main", "application"));
        init.push_back(StageSpan(ourStages, "application", "started"));
        paint.push_back(StageSpan(ourStages, "started", "visible"));
        referenceLoad.push_back(StageSpan(referenceStages, nullptr, "main"));
        oursCpu.push_back(ourStages.at("cpu"));
        referenceCpu.push_back(referenceStages.at("cpu"));
        state.SetIterationTime(ourStages.at("visible") * 1e-3);
    }
    state.counters["ours_ms"] = Median(oursMs);
    state.counters["minimal_ms"] = Median(referenceMs);
    state.counters["ratio"] = Median(oursMs) / Median(referenceMs);
    state.counters["load_ms"] = Median(load);
    state.counters["qt_ms"] = Median(qt);
    state.counters["init_ms"] = Median(init);
    state.counters["paint_ms"] = Median(paint);
    state.counters["minimal_load_ms"] = Median(referenceLoad);
    state.counters["cpu_ms"] = Median(oursCpu);
    state.counters["minimal_cpu_ms"] = Median(referenceCpu);
    state.counters["cpu_ratio"] = Median(oursCpu) / Median(referenceCpu);
}

BENCHMARK_CAPTURE(BM_StartupToMainWindow, with_pause, true)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToMainWindow, without_pause, false)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]).rfind(kChildSwitch, 0) == 0)
        return RunChild(std::string(argv[1]).substr(kChildSwitch.size()), argv[2]);
    return RunBenchmarksWithoutError(&argc, argv) ? EXIT_SUCCESS : EXIT_FAILURE;
}
