// Start-up benchmark: wall time from spawning a program to its first painted frame, and the
// program's peak resident memory, on the offscreen platform and under Xvfb, as medians over
// repeated runs. The first program named is the yardstick the others are divided by.
//
//   StartupBench [--runs N] NAME=EXECUTABLE[@WORKDIR] ...
//
// Each executable must print the monotonic clock at its first frame and exit (FirstPaintProbe).

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TProgram {
  std::string Name, Executable, WorkDir;
};

struct TSample {
  double Milliseconds;
  double MegaBytes;
};

long long MonotonicNow() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<long long>(Now.tv_sec) * 1000000000LL + Now.tv_nsec;
}

std::vector<std::string> Environment(const std::string& Platform, const std::string& Display) {
  std::vector<std::string> Result;
  for (char** Entry = environ; *Entry; ++Entry) {
    const std::string Text = *Entry;
    if (Text.rfind("QT_QPA_PLATFORM=", 0) != 0 && Text.rfind("DISPLAY=", 0) != 0)
      Result.push_back(Text);
  }
  Result.push_back("QT_QPA_PLATFORM=" + Platform);
  if (!Display.empty())
    Result.push_back("DISPLAY=" + Display);
  return Result;
}

TSample RunOnce(const TProgram& Program, const std::vector<std::string>& Env) {
  int Pipe[2];
  if (pipe(Pipe) != 0)
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (!Program.WorkDir.empty())
    posix_spawn_file_actions_addchdir_np(&Actions, Program.WorkDir.c_str());
  std::vector<char*> Argv{const_cast<char*>(Program.Executable.c_str()), nullptr};
  std::vector<char*> Envp;
  for (const auto& Entry : Env)
    Envp.push_back(const_cast<char*>(Entry.c_str()));
  Envp.push_back(nullptr);

  const long long Start = MonotonicNow();
  pid_t Child = 0;
  const int Error =
      posix_spawn(&Child, Program.Executable.c_str(), &Actions, nullptr, Argv.data(), Envp.data());
  posix_spawn_file_actions_destroy(&Actions);
  close(Pipe[1]);
  if (Error != 0) {
    close(Pipe[0]);
    throw std::runtime_error("cannot start " + Program.Executable + ": " + std::strerror(Error));
  }
  std::string Output;
  char Buffer[256];
  ssize_t Count = 0;
  while ((Count = read(Pipe[0], Buffer, sizeof Buffer)) > 0)
    Output.append(Buffer, static_cast<std::size_t>(Count));
  close(Pipe[0]);
  int Status = 0;
  rusage Usage{};
  wait4(Child, &Status, 0, &Usage);
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0 || Output.empty())
    throw std::runtime_error(Program.Name + " did not report a first frame");
  const long long FirstFrame = std::strtoll(Output.c_str(), nullptr, 10);
  return {static_cast<double>(FirstFrame - Start) / 1e6,
          static_cast<double>(Usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t Mid = Values.size() / 2;
  return Values.size() % 2 ? Values[Mid] : (Values[Mid - 1] + Values[Mid]) / 2;
}

// A private X server for the runs under Xvfb; stopped when the benchmark ends.
class TXvfb {
public:
  TXvfb() {
    for (int Number = 90; Number < 140; ++Number) {
      const std::string Lock = "/tmp/.X" + std::to_string(Number) + "-lock";
      struct stat Info {};
      if (stat(Lock.c_str(), &Info) == 0)
        continue;
      FDisplay = ":" + std::to_string(Number);
      std::vector<std::string> Args{"Xvfb",         FDisplay,    "-screen", "0",
                                    "1280x1024x24", "-nolisten", "tcp"};
      std::vector<char*> Argv;
      for (auto& Arg : Args)
        Argv.push_back(Arg.data());
      Argv.push_back(nullptr);
      posix_spawn_file_actions_t Actions;
      posix_spawn_file_actions_init(&Actions);
      posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
      const int Error = posix_spawnp(&FPid, "Xvfb", &Actions, nullptr, Argv.data(), environ);
      posix_spawn_file_actions_destroy(&Actions);
      if (Error != 0)
        throw std::runtime_error("cannot start Xvfb");
      const std::string Socket = "/tmp/.X11-unix/X" + std::to_string(Number);
      for (int Try = 0; Try < 100; ++Try) {
        if (stat(Socket.c_str(), &Info) == 0)
          return;
        usleep(50000);
      }
      throw std::runtime_error("Xvfb did not come up");
    }
    throw std::runtime_error("no free X display number");
  }
  ~TXvfb() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
  }
  TXvfb(const TXvfb&) = delete;
  TXvfb& operator=(const TXvfb&) = delete;
  const std::string& Display() const { return FDisplay; }

private:
  pid_t FPid = 0;
  std::string FDisplay;
};

void Measure(const char* Platform, const std::vector<TProgram>& Programs, int Runs,
             const std::string& Display) {
  const auto Env = Environment(Platform, Display);
  std::printf("\n%s (%d runs each, medians)\n", Display.empty() ? Platform : "xcb under Xvfb",
              Runs);
  std::printf("%-14s %12s %10s %12s %10s\n", "program", "first frame", "ratio", "peak memory",
              "ratio");
  double BaseTime = 0, BaseMemory = 0;
  for (const auto& Program : Programs) {
    std::vector<double> Times, Memories;
    RunOnce(Program, Env); // warms the page cache
    for (int Run = 0; Run < Runs; ++Run) {
      const auto Sample = RunOnce(Program, Env);
      Times.push_back(Sample.Milliseconds);
      Memories.push_back(Sample.MegaBytes);
    }
    const double Time = Median(Times), Memory = Median(Memories);
    if (&Program == &Programs.front()) {
      BaseTime = Time;
      BaseMemory = Memory;
    }
    std::printf("%-14s %9.1f ms %9.2fx %9.1f MB %9.2fx\n", Program.Name.c_str(), Time,
                Time / BaseTime, Memory, Memory / BaseMemory);
  }
}

} // namespace

int main(int ArgC, char** ArgV) {
  int Runs = 15;
  std::vector<TProgram> Programs;
  for (int I = 1; I < ArgC; ++I) {
    const std::string Arg = ArgV[I];
    if (Arg == "--runs" && I + 1 < ArgC) {
      Runs = std::max(1, std::atoi(ArgV[++I]));
      continue;
    }
    const auto Equals = Arg.find('=');
    if (Equals == std::string::npos) {
      std::fprintf(stderr, "usage: %s [--runs N] NAME=EXECUTABLE[@WORKDIR] ...\n", ArgV[0]);
      return 2;
    }
    const std::string Path = Arg.substr(Equals + 1);
    const auto At = Path.find('@');
    Programs.push_back({Arg.substr(0, Equals), Path.substr(0, At),
                        At == std::string::npos ? "" : Path.substr(At + 1)});
  }
  if (Programs.empty()) {
    std::fprintf(stderr, "usage: %s [--runs N] NAME=EXECUTABLE[@WORKDIR] ...\n", ArgV[0]);
    return 2;
  }
  try {
    Measure("offscreen", Programs, Runs, "");
    TXvfb Server;
    Measure("xcb", Programs, Runs, Server.Display());
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "%s\n", Error.what());
    return 1;
  }
  return 0;
}
