// Tinko installed with `cmake --install` into a temporary DESTDIR and started as a user starts
// it: through PREFIX/bin on PATH, from another directory, with a fresh home.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program/programenv.h"
#include "support/testenv.h"

namespace {

constexpr const char* kPrefix = "/usr/local";

class Installed : public testing::Test {
 protected:
  void SetUp() override {
    testenv::Process p =
        testenv::Start({INSTALL_CMAKE, "--install", INSTALL_BUILD_DIR, "--prefix", kPrefix},
                       {{"DESTDIR", dirs / "dest"}}, dirs.path());
    ASSERT_EQ(testenv::WaitExit(p, 60000), 0)
        << testenv::ReadFile(p.out) << testenv::ReadFile(p.err);
    for (const std::string& dir : {home, elsewhere, run}) mkdir(dir.c_str(), 0700);
  }
  void TearDown() override {
    for (auto& p : started_)
      if (p.pid > 0) testenv::WaitExit(p, 0);
  }

  // Runs `command` through the shell as a user would, from another directory, with PREFIX/bin
  // on PATH, a fresh home and none of the test's own platform directories.
  testenv::Process& Shell(const std::string& command) {
    std::map<std::string, std::string> env = {{"HOME", home},
                                              {"PATH", prefix + "/bin:/usr/bin:/bin"},
                                              {"XDG_RUNTIME_DIR", run},
                                              {"WIN16_DISPLAY", "headless"},
                                              {"WIN16_AUDIO", "capture:" + capture},
                                              {"WIN16_FAULTS", "none"},
                                              {"WIN16_TRACE", "relay"},
                                              {"WIN16_TRACE_FILE", trace}};
    std::string line =
        "unset WIN16_WINDIR XDG_CONFIG_HOME WIN16_SHOW; cd '" + elsewhere + "' && exec " + command;
    started_.push_back(testenv::Start({"/bin/sh", "-c", line}, env, dirs.path()));
    return started_.back();
  }
  int Ctl(const std::string& args, std::string* out = nullptr) {
    testenv::Process& p = Shell("win16ctl " + args);
    int code = testenv::WaitExit(p, 10000);
    if (out) *out = testenv::ReadFile(p.out);
    return code;
  }
  bool Played(const std::string& event, const std::string& source) {
    for (const auto& r : programtest::ReadSoundLog(capture))
      if (r.event == event && r.source == source) return true;
    return false;
  }

  testenv::TempDir dirs;
  std::string prefix = dirs / "dest" + kPrefix, programDir = prefix + "/lib/tinko";
  std::string home = dirs / "home", elsewhere = dirs / "elsewhere", run = dirs / "run";
  std::string capture = dirs / "capture", trace = dirs / "trace";
  std::string ini = home + "/.config/win16/tinko.ini";
  std::deque<testenv::Process> started_;  // references stay valid as it grows
};

TEST_F(Installed, RunsFromPathWithItsSoundsAndHelpAndNotWithoutItsHookLibrary) {
  testenv::Process& tinko = Shell("tinko");
  ASSERT_TRUE(testenv::WaitFor([&] { return Played("start", programDir + "/TONE01.WAV"); }, 15000))
      << testenv::ReadFile(tinko.err);
  // The defaults name the installed sounds, in the per-user Windows directory.
  std::string settings = testenv::ReadFile(ini);
  EXPECT_NE(settings.find("SystemStart=" + programDir + "/TONE01.WAV"), std::string::npos)
      << settings;
  EXPECT_NE(settings.find("AppOpen=" + programDir + "/TONE"), std::string::npos) << settings;
  EXPECT_FALSE(testenv::FileExists(elsewhere + "/tinko.ini"));

  // Help, from the main dialog's Help button: the installed help file is found.
  ASSERT_EQ(Ctl("wait TinkoClass 10000"), 0);
  std::string children;
  ASSERT_EQ(Ctl("children TinkoClass", &children), 0);
  EXPECT_EQ(Ctl("press " + children.substr(0, 6) + " 212"), 0) << children;
  EXPECT_TRUE(testenv::WaitFor(
      [&] {
        return testenv::ReadFile(trace).find("WinHelp: TINKO.HLP -> " + programDir +
                                             "/TINKO.HLP") != std::string::npos;
      },
      5000))
      << testenv::ReadFile(trace);
  std::string windows;
  EXPECT_TRUE(testenv::WaitFor(
      [&] {
        Ctl("list", &windows);
        return windows.find("\"TINKO - Help\"") != std::string::npos;
      },
      5000))
      << windows;

  EXPECT_EQ(Ctl("post TinkoClass WM_CLOSE"), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
  EXPECT_TRUE(Played("end", programDir + "/TONE08.WAV"));

  // Without its hook library the installed program does not start.
  ASSERT_EQ(unlink((programDir + "/libvornax.so").c_str()), 0);
  size_t sounds = programtest::ReadSoundLog(capture).size();
  testenv::Process& broken = Shell("tinko");
  EXPECT_EQ(testenv::WaitExit(broken, 10000), 1);
  EXPECT_EQ(testenv::ReadFile(broken.err), "tinko: cannot load VORNAX: file not found\n");
  EXPECT_EQ(programtest::ReadSoundLog(capture).size(), sounds);
}

// The installed program finds its synthesizer's process beside it, and takes it along when it
// is killed.
TEST_F(Installed, PlaysMidiThroughItsSynthesizerProcessWhichEndsWithIt) {
  std::string tune = dirs / "start.mid";
  testenv::WriteFile(tune, testenv::ReadFile(std::string(INSTALL_MEDIA_DIR) + "/tune.mid"));
  mkdir((home + "/.config").c_str(), 0700);
  mkdir((home + "/.config/win16").c_str(), 0700);
  testenv::WriteFile(ini, "[systemsounds]\nSystemStart=" + tune + "\nSystemExit=\n");
  if (!testenv::FileExists("/usr/share/sounds/sf2/default-GM.sf2"))
    GTEST_SKIP() << "no General MIDI SoundFont installed";
  testenv::Process& tinko = Shell("tinko");
  ASSERT_TRUE(testenv::WaitFor([&] { return Played("start", tune); }, 15000))
      << testenv::ReadFile(tinko.err);
  EXPECT_TRUE(testenv::WaitFor([&] { return Played("end", tune); }, 10000))
      << testenv::ReadFile(tinko.err);
  auto synths = [&] {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      char exe[4096];
      ssize_t n = readlink((entry.path() / "exe").c_str(), exe, sizeof exe);
      if (n > 0 && std::string(exe, size_t(n)) == programDir + "/win16-synth")
        found.push_back(std::stoi(entry.path().filename()));
    }
    return found;
  };
  EXPECT_EQ(synths().size(), 1u);  // kept for the next song
  ASSERT_EQ(kill(tinko.pid, SIGKILL), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 5000), 128 + SIGKILL);
  EXPECT_TRUE(testenv::WaitFor([&] { return synths().empty(); }, 3000));
}

TEST_F(Installed, LauncherStartsHiddenWithMinimized) {
  testenv::Process& tinko = Shell("tinko --minimized");
  ASSERT_EQ(Ctl("wait TinkoClass 10000"), 0) << testenv::ReadFile(tinko.err);
  std::string windows;
  EXPECT_TRUE(testenv::WaitFor(
      [&] {
        Ctl("list", &windows);
        return windows.find("TinkoClass \"Tinko!\"") != std::string::npos &&
               windows.find(" hidden iconic") != std::string::npos;
      },
      5000))
      << windows;
  EXPECT_EQ(Ctl("post TinkoClass WM_CLOSE"), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
}

// Icon 150 at every size: whole multiples of 32 repeat each pixel, the mask is transparency.
TEST_F(Installed, IconsAreTheProgramIconAtEverySize) {
  auto Read = [&](int size, std::vector<uint32_t>* px) {
    std::string path = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                       std::to_string(size) + "/apps/" INSTALL_APP_ID ".png";
    // Read with libpng itself: what any desktop reads, not what the platform wrote.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;  // in memory, 0xAARRGGBB words
    px->assign(size_t(image.width) * image.height, 0);
    bool ok = png_image_finish_read(&image, nullptr, px->data(), 0, nullptr);
    return ok && int(image.width) == size && int(image.height) == size;
  };
  std::vector<uint32_t> icon, big;
  ASSERT_TRUE(Read(32, &icon));
  size_t opaque = 0, clear = 0;
  for (uint32_t p : icon) {
    opaque += p >> 24 == 0xFF;
    clear += p >> 24 == 0;
  }
  EXPECT_GT(opaque, 200u);
  EXPECT_GT(clear, 200u);
  EXPECT_EQ(opaque + clear, icon.size()) << "a 32x32 icon is opaque or clear";
  EXPECT_EQ(icon[0] >> 24, 0u) << "the corner is masked";
  for (int size : {64, 128, 256}) {
    ASSERT_TRUE(Read(size, &big)) << size;
    int k = size / 32;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        ASSERT_EQ(big[size_t(y) * size + x], icon[size_t(y / k) * 32 + x / k]) << size;
  }
  for (int size : {16, 24, 48}) {
    ASSERT_TRUE(Read(size, &big)) << size;
    EXPECT_EQ(big[0] >> 24, 0u) << size;
    EXPECT_EQ(big[size_t(size / 2) * size + size / 2] >> 24, 0xFFu) << size;
  }
}

// The desktop's own checkers accept the menu entry, the autostart entry and the metadata.
TEST_F(Installed, DesktopFilesPassTheirValidators) {
  std::string share = prefix + "/share";
  struct {
    std::vector<std::string> argv;
  } checks[] = {
      {{"/usr/bin/desktop-file-validate", share + "/applications/" INSTALL_APP_ID ".desktop"}},
      {{"/usr/bin/desktop-file-validate", share + "/tinko/autostart.desktop"}},
      {{"/usr/bin/appstreamcli", "validate", "--no-net",
        share + "/metainfo/" INSTALL_APP_ID ".metainfo.xml"}},
  };
  for (const auto& check : checks) {
    testenv::Process p = testenv::Start(check.argv, {}, dirs.path());
    EXPECT_EQ(testenv::WaitExit(p, 30000), 0)
        << check.argv[1] << "\n"
        << testenv::ReadFile(p.out) << testenv::ReadFile(p.err);
  }
  std::string autostart = testenv::ReadFile(share + "/tinko/autostart.desktop");
  EXPECT_NE(autostart.find("\nExec=tinko --minimized\n"), std::string::npos) << autostart;
}

}  // namespace
