// Start-up benchmark: wall time from spawning a program to its first painted frame, the CPU time
// the program took on the way and its peak resident memory, on the offscreen platform and under
// Xvfb (the X server's own time not counted), as medians over
// repeated runs. The first program named is the yardstick the others are divided by; a program
// can name another as its own yardstick too (a plain Qt window with the same widgets), and its
// ratios to that one are shown as well. Run it under dbus-run-session, so that no Qt start under
// X launches a session bus of its own.
//
//   StartupBench [--runs N] NAME=EXECUTABLE[@WORKDIR][+YARDSTICK] ...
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
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TProgram {
  std::string Name, Executable, WorkDir;
  std::string Yardstick; // the name of the program it is divided by, besides the first one
};

struct TSample {
  double Milliseconds;
  double CpuMilliseconds;
  double MegaBytes;
};

double Milliseconds(const timeval& Time) {
  return static_cast<double>(Time.tv_sec) * 1e3 + static_cast<double>(Time.tv_usec) / 1e3;
}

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
          Milliseconds(Usage.ru_utime) + Milliseconds(Usage.ru_stime),
          static_cast<double>(Usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t Mid = Values.size() / 2;
  return Values.size() % 2 ? Values[Mid] : (Values[Mid - 1] + Values[Mid]) / 2;
}

// A private X server for the runs under Xvfb, on a display number it picks itself and reports
// through -displayfd once it accepts connections; stopped when the benchmark ends.
class TXvfb {
public:
  TXvfb() {
    int Pipe[2];
    if (pipe(Pipe) != 0)
      throw std::runtime_error("pipe failed");
    std::vector<std::string> Args{"Xvfb",      "-displayfd", std::to_string(Pipe[1]),
                                  "-screen",   "0",          "1280x1024x24",
                                  "-nolisten", "tcp"};
    std::vector<char*> Argv;
    for (auto& Arg : Args)
      Argv.push_back(Arg.data());
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int Error = posix_spawnp(&FPid, "Xvfb", &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    if (Error != 0) {
      close(Pipe[0]);
      throw std::runtime_error("cannot start Xvfb");
    }
    std::string Number;
    char C = 0;
    while (read(Pipe[0], &C, 1) == 1 && C != '\n')
      Number += C;
    close(Pipe[0]);
    if (Number.empty())
      throw std::runtime_error("Xvfb did not come up");
    FDisplay = ":" + Number;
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

std::size_t Find(const std::vector<TProgram>& Programs, const std::string& Name) {
  for (std::size_t I = 0; I < Programs.size(); ++I)
    if (Programs[I].Name == Name)
      return I;
  throw std::runtime_error("no program named " + Name);
}

// The programs take turns, one run each per round, so that what the machine does meanwhile
// weighs on all of them alike.
void Measure(const char* Platform, const std::vector<TProgram>& Programs, int Runs,
             const std::string& Display) {
  const auto Env = Environment(Platform, Display);
  for (const auto& Program : Programs)
    RunOnce(Program, Env); // warms the page cache
  std::vector<std::vector<double>> Times(Programs.size()), Cpus(Programs.size()),
      Memories(Programs.size());
  for (int Run = 0; Run < Runs; ++Run)
    for (std::size_t I = 0; I < Programs.size(); ++I) {
      const auto Sample = RunOnce(Programs[I], Env);
      Times[I].push_back(Sample.Milliseconds);
      Cpus[I].push_back(Sample.CpuMilliseconds);
      Memories[I].push_back(Sample.MegaBytes);
    }
  std::vector<double> Time, Cpu, Memory;
  for (std::size_t I = 0; I < Programs.size(); ++I) {
    Time.push_back(Median(Times[I]));
    Cpu.push_back(Median(Cpus[I]));
    Memory.push_back(Median(Memories[I]));
  }
  std::printf("\n%s (%d runs each, medians; x yardstick, x %s)\n",
              Display.empty() ? Platform : "xcb under Xvfb", Runs, Programs.front().Name.c_str());
  std::printf("%-18s %12s %8s %8s %9s %8s %12s %8s %8s\n", "program", "first frame", "x yard",
              "x first", "CPU", "x yard", "peak memory", "x yard", "x first");
  for (std::size_t I = 0; I < Programs.size(); ++I) {
    const std::size_t Yard =
        Programs[I].Yardstick.empty() ? I : Find(Programs, Programs[I].Yardstick);
    std::printf("%-18s %9.1f ms %7.3fx %7.2fx %6.1f ms %7.3fx %9.1f MB %7.3fx %7.2fx\n",
                Programs[I].Name.c_str(), Time[I], Time[I] / Time[Yard], Time[I] / Time[0], Cpu[I],
                Cpu[I] / Cpu[Yard], Memory[I], Memory[I] / Memory[Yard], Memory[I] / Memory[0]);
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
      std::fprintf(stderr, "usage: %s [--runs N] NAME=EXECUTABLE[@WORKDIR][+YARDSTICK] ...\n",
                   ArgV[0]);
      return 2;
    }
    std::string Path = Arg.substr(Equals + 1);
    std::string Yardstick;
    if (const auto Plus = Path.rfind('+'); Plus != std::string::npos) {
      Yardstick = Path.substr(Plus + 1);
      Path.resize(Plus);
    }
    const auto At = Path.find('@');
    Programs.push_back({Arg.substr(0, Equals), Path.substr(0, At),
                        At == std::string::npos ? "" : Path.substr(At + 1), Yardstick});
  }
  if (Programs.empty()) {
    std::fprintf(stderr, "usage: %s [--runs N] NAME=EXECUTABLE[@WORKDIR][+YARDSTICK] ...\n",
                 ArgV[0]);
    return 2;
  }
  // Without a session bus of its own every Qt start under X would launch one.
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
    std::fprintf(stderr, "no session bus: run under dbus-run-session\n");
  try {
    for (const auto& Program : Programs)
      if (!Program.Yardstick.empty())
        Find(Programs, Program.Yardstick);
    Measure("offscreen", Programs, Runs, "");
    TXvfb Server;
    Measure("xcb", Programs, Runs, Server.Display());
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "%s\n", Error.what());
    return 1;
  }
  return 0;
}
