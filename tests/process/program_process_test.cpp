// The bookkeeping program as a whole process, shown on a virtual X display and handled
// with real mouse events: what happens between the program and its start directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/required_programs.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using namespace std::chrono_literals;
using testing::TempDirectory;

const std::string kBrookfell = std::string(TALLYMOOR_BINARY_DIR) + "/bin/brookfell";
const std::string kRavelin = std::string(TALLYMOOR_BINARY_DIR) + "/bin/Ravelin";

std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return output;
}

// A virtual X display. Display numbers are tried from one that depends on the process, so
// that test programs running side by side do not race for the same number.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int first = 100 + static_cast<int>(::getpid() % 500);
    for (int number = first; number < first + 20 && display_.empty(); ++number) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      if (start(number)) display_ = ":" + std::to_string(number);
    }
  }
  ~VirtualDisplay() { stop(); }
  const std::string& name() const { return display_; }

 private:
  // Starts a server on `number` and waits until it takes connections.
  bool start(int number) {
    std::string name = ":" + std::to_string(number);
    pid_ = testing::startInChild([&] {
      int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      // -noreset: a server that resets after its last client left refuses connections meanwhile.
      ::execlp("Xvfb", "Xvfb", name.c_str(), "-ac", "-noreset", "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      return 127;
    });
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;  // it ended: the number is taken
        return false;
      }
      if (std::system(
              ("DISPLAY=" + name + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0)
        return true;
      std::this_thread::sleep_for(50ms);
    }
    stop();
    return false;
  }
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

  pid_t pid_ = -1;
  std::string display_;
};

// A program started in `directory` on `display`, as the unprivileged user when asked;
// its standard error is kept.
class ProgramProcess {
 public:
  ProgramProcess(const std::string& directory, const std::string& display, bool unprivileged,
                 std::string program = kBrookfell) {
    if (unprivileged && ::getuid() == 0) {
      // The checkout may lie below a directory that only its owner may enter: the
      // unprivileged user runs a copy in a place open to everyone.
      reachableCopy_ = std::make_unique<TempDirectory>();
      std::string copy = *reachableCopy_ / std::filesystem::path(program).filename().string();
      std::filesystem::copy_file(program, copy);
      ::chmod(copy.c_str(), 0755);
      program = copy;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = testing::startInChild([&] {
      ::close(fds[0]);
      ::dup2(fds[1], 2);
      if (::chdir(directory.c_str()) != 0) return 126;
      if (unprivileged && ::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 126;
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("HOME", directory.c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      return 127;
    });
    ::close(fds[1]);
    stderr_ = fds[0];
    ::fcntl(stderr_, F_SETFL, O_NONBLOCK);
  }
  ~ProgramProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stderr_ >= 0) ::close(stderr_);
  }

  // Standard error so far.
  const std::string& errorOutput() {
    char buffer[512];
    ssize_t n;
    while ((n = ::read(stderr_, buffer, sizeof buffer)) > 0) errors_.append(buffer, n);
    return errors_;
  }
  // The exit code once the process ended within `timeout`; none otherwise.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  std::unique_ptr<TempDirectory> reachableCopy_;
  pid_t pid_ = -1;
  int stderr_ = -1;
  bool exited_ = false;
  std::string errors_;
};

// The id of the visible window with exactly this title, waiting for it up to `timeout`.
std::string findWindow(const std::string& display, const std::string& title,
                       std::chrono::milliseconds timeout = 10s) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string id =
        commandOutput("DISPLAY=" + display + " xdotool search --onlyvisible --name '^" + title +
                      "( \xe2\x80\x94 Tallymoor)?$' 2>/dev/null | head -n 1");
    if (!id.empty()) return id;
    std::this_thread::sleep_for(100ms);
  }
  return {};
}

// The number of visible windows whose title starts with `prefix`.
int visibleWindows(const std::string& display, const std::string& prefix) {
  std::string count =
      commandOutput("DISPLAY=" + display + " xdotool search --onlyvisible --name '^" + prefix +
                    "' 2>/dev/null | wc -l");
  return std::atoi(count.c_str());
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The share of light pixels in a picture of the window (an X window dump), from 0 to 1. A
// form that was painted is mostly light; a window that was mapped but never painted shows
// black, or what lay on the screen before.
double lightShare(const std::string& display, const std::string& window) {
  std::string bytes;
  if (FILE* pipe = ::popen(("DISPLAY=" + display + " xwd -silent -id " + window).c_str(), "r")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) bytes.append(buffer, n);
    ::pclose(pipe);
  }
  if (bytes.size() < 100) return 0;
  // The header: its size, then among others width (4), height (5), bits per pixel (11),
  // bytes per line (12) and the number of colour entries (19), 12 bytes each.
  const std::uint32_t headerSize = bigEndian32(bytes, 0);
  const std::uint32_t width = bigEndian32(bytes, 4 * 4);
  const std::uint32_t height = bigEndian32(bytes, 5 * 4);
  const std::uint32_t bitsPerPixel = bigEndian32(bytes, 11 * 4);
  const std::uint32_t bytesPerLine = bigEndian32(bytes, 12 * 4);
  const std::uint32_t colours = bigEndian32(bytes, 19 * 4);
  const std::size_t pixels = headerSize + colours * 12;
  const std::size_t bytesPerPixel = bitsPerPixel / 8;
  if ((bytesPerPixel != 3 && bytesPerPixel != 4) || width == 0 ||
      bytes.size() < pixels + std::size_t{bytesPerLine} * height)
    return 0;
  std::size_t light = 0;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = pixels + std::size_t{y} * bytesPerLine + x * bytesPerPixel;
      int darkest = 255;
      for (int channel = 0; channel < 3; ++channel) {
        int value = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(channel)]);
        darkest = std::min(darkest, value);
      }
      if (darkest > 180) ++light;
    }
  return static_cast<double>(light) / (static_cast<double>(width) * height);
}

// True once the window shows a painted form, waiting up to five seconds for it.
bool painted(const std::string& display, const std::string& window) {
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (lightShare(display, window) > 0.5) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

class BrookfellProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TALLYMOOR_REQUIRE_PROGRAMS({"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"xwd", "x11-apps"},
                               {"xprop", "x11-utils"}, {"xwininfo", "x11-utils"});
    display_ = &sharedDisplay();
    ASSERT_FALSE(display_->name().empty()) << "the virtual display did not start";
  }
  // One display serves every test of the program; it ends with the program.
  static VirtualDisplay& sharedDisplay() {
    static VirtualDisplay display;
    return display;
  }
  VirtualDisplay* display_ = nullptr;
};

TEST_F(BrookfellProcessTest, AReadOnlyUserFileEndsTheProgramAfterTheStartupError) {
  TempDirectory start;
  testing::writeFile(start / "user.vlt", "");
  ::chmod((start / "user.vlt").c_str(), 0444);

  ProgramProcess brookfell(start.path(), display_->name(), /*unprivileged=*/true);
  std::string window = findWindow(display_->name(), "Startup error");
  ASSERT_FALSE(window.empty()) << brookfell.errorOutput();
  EXPECT_NE(brookfell.errorOutput().find("IO errorcode: USE5"), std::string::npos)
      << brookfell.errorOutput();
  EXPECT_FALSE(brookfell.waitForExit(300ms)) << "it waits for the user";

  // A click anywhere on the form closes it, and with it the program. A window that is
  // not yet taking input misses a click, so one more is sent after a while.
  std::optional<int> exitCode;
  for (int attempt = 0; attempt < 5 && !exitCode; ++attempt) {
    commandOutput("DISPLAY=" + display_->name() + " xdotool mousemove --window " + window +
                  " 20 20 click 1");
    exitCode = brookfell.waitForExit(2s);
  }
  EXPECT_EQ(exitCode, 1);
}

TEST_F(BrookfellProcessTest, AFirstRunAsksForTheSettingsAloneThenShowsThePaintedMainWindow) {
  TempDirectory start;
  // The shipped files, as the run command puts them into a new start directory.
  for (const auto& shipped :
       std::filesystem::directory_iterator(std::string(TALLYMOOR_BINARY_DIR) + "/share"))
    std::filesystem::copy_file(shipped.path(), start / shipped.path().filename().string());
  ProgramProcess brookfell(start.path(), display_->name(), /*unprivileged=*/false);
  // The settings come first, in the captions of the language file, and nothing else shows:
  // no start screen behind them that was never painted.
  std::string settings =
      findWindow(display_->name(), "Tallymoor Lite 2.0.4 : System administrator / System settings");
  ASSERT_FALSE(settings.empty()) << brookfell.errorOutput();
  for (const char* name :
       {"sysparm010000.vlt", "user.vlt", "vlt010005.lan", "ins.vlt", "data/admin.vlt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(start / name));
  }
  EXPECT_EQ(visibleWindows(display_->name(), "Tallymoor"), 1) << "only the settings form";
  EXPECT_TRUE(painted(display_->name(), settings));

  // Saved with its keyboard shortcut: the settings close and the main window shows, painted.
  std::string menu;
  for (int attempt = 0; attempt < 5 && menu.empty(); ++attempt) {
    commandOutput("DISPLAY=" + display_->name() + " xdotool windowfocus --sync " + settings +
                  " key ctrl+s");
    menu = findWindow(display_->name(), "Tallymoor Lite 2.0.4 : Menu ", 2s);
  }
  ASSERT_FALSE(menu.empty()) << brookfell.errorOutput();
  EXPECT_TRUE(painted(display_->name(), menu));
  EXPECT_EQ(visibleWindows(display_->name(), "Tallymoor"), 1) << "only the main window";
  EXPECT_EQ(std::filesystem::file_size(start / "sysparm010000.vlt"), 816u);
  EXPECT_FALSE(brookfell.waitForExit(200ms)) << brookfell.errorOutput();
}

TEST_F(BrookfellProcessTest, RavelinOpensTheEnglishHelpAndEndsOnEsc) {
  TempDirectory start;
  for (const char* name : {"helpenglish.rtf", "helpNederlands.rtf", "helpDeutsch.rtf"})
    std::filesystem::copy_file(std::string(TALLYMOOR_SOURCE_DIR) + "/src/help/texts/" + name,
                               start / name);
  ProgramProcess ravelin(start.path(), display_->name(), /*unprivileged=*/false, kRavelin);
  std::string window = findWindow(display_->name(), " Tallymoor : Help");
  ASSERT_FALSE(window.empty()) << ravelin.errorOutput();
  EXPECT_FALSE(ravelin.waitForExit(300ms));
  std::optional<int> exitCode;
  for (int attempt = 0; attempt < 5 && !exitCode; ++attempt) {
    commandOutput("DISPLAY=" + display_->name() + " xdotool windowfocus --sync " + window +
                  " key Escape");
    exitCode = ravelin.waitForExit(2s);
  }
  EXPECT_EQ(exitCode, 0) << ravelin.errorOutput();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(start.path()),
                          std::filesystem::directory_iterator()),
            3)
      << "it writes no file";
}

// The visible windows directly below the root window of `display`: the top-level windows a
// person sees.
std::vector<std::string> visibleTopLevelWindows(const std::string& display) {
  const std::string root = commandOutput(
      "DISPLAY=" + display + " xwininfo -root | sed -n 's/.*Window id: \\([^ ]*\\).*/\\1/p'");
  const std::string listing = commandOutput("DISPLAY=" + display +
                                            " xdotool search --maxdepth 1 --onlyvisible --name '' "
                                            "2>/dev/null");
  std::vector<std::string> windows;
  std::size_t start = 0;
  while (start < listing.size()) {
    std::size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    std::string id = listing.substr(start, end - start);
    if (!id.empty() && std::stoul(id) != std::stoul(root, nullptr, 16)) windows.push_back(id);
    start = end + 1;
  }
  return windows;
}

TEST_F(BrookfellProcessTest, RavelinShowsOnlyTheHelpViewerMaximised) {
  TempDirectory start;
  for (const char* name : {"helpenglish.rtf", "helpNederlands.rtf", "helpDeutsch.rtf"})
    std::filesystem::copy_file(std::string(TALLYMOOR_SOURCE_DIR) + "/src/help/texts/" + name,
                               start / name);
  ProgramProcess ravelin(start.path(), display_->name(), /*unprivileged=*/false, kRavelin);
  std::string viewer = findWindow(display_->name(), " Tallymoor : Help");
  ASSERT_FALSE(viewer.empty()) << ravelin.errorOutput();
  std::this_thread::sleep_for(500ms);  // time for any other window to appear

  const std::vector<std::string> windows = visibleTopLevelWindows(display_->name());
  std::string names;
  for (const std::string& id : windows)
    names +=
        "'" + commandOutput("DISPLAY=" + display_->name() + " xdotool getwindowname " + id) + "' ";
  ASSERT_EQ(windows.size(), 1u) << "visible windows: " << names;
  EXPECT_EQ(windows[0], viewer);

  // Maximised: the window asks the window manager for it, or (where none runs) covers the
  // screen by itself.
  const std::string state =
      commandOutput("DISPLAY=" + display_->name() + " xprop -id " + viewer + " _NET_WM_STATE");
  const std::string screen =
      commandOutput("DISPLAY=" + display_->name() + " xdotool getdisplaygeometry");
  const std::string size =
      commandOutput("DISPLAY=" + display_->name() + " xdotool getwindowgeometry " + viewer +
                    " | sed -n 's/.*Geometry: //p'");
  const bool maximised = state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos &&
                         state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
  const bool fillsScreen = size == std::string(screen).replace(screen.find(' '), 1, "x");
  EXPECT_TRUE(maximised || fillsScreen) << state << "; window " << size << ", screen " << screen;
}

}  // namespace
}  // namespace tallymoor
