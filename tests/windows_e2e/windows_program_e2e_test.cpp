// The Windows program under Wine on a private Xvfb: its window, a click and the
// cat's return, the hover pointer, the ways it ends, a damaged frame, a first
// start it cannot finish.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "assets/art/art_assets.h"
#include "assets/pointers/pointer_assets.h"
#include "e2e/screen_matching.h"
#include "e2e/support/stand_in_opener.h"
#include "e2e/support/x11_fixture.h"
#include "host/jpeg_decoder.h"
#include "support/test_files.h"

namespace mewlo::test {
namespace {

namespace fs = std::filesystem;
constexpr host::Millis kWait = 30'000;  // Wine takes seconds to start
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kLeft = (kScreenW - 320) / 2, kTop = (kScreenH - 547) / 2;
constexpr char kClass[] = "mewlo.exe";

// Wine's JPEG decoder rounds and upsamples differently from ours: a few levels
// of room per channel, and about one sample in a hundred may still differ.
constexpr e2e::PictureSet::Tolerance kWineDecoding = {.levels = 24, .samples = 170};

const char* Program() { return std::getenv("MEWLO_WINDOWS_PROGRAM"); }

class WindowsProgramE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Program()) GTEST_SKIP() << "MEWLO_WINDOWS_PROGRAM names no Windows program";
    x_ = std::make_unique<e2e::X11Fixture>(kScreenW, kScreenH);
    fs::copy_file(Program(), run_.Path("mewlo.exe"));
    background_ = pictures_.Add("background", host::DecodeJpeg(embedded::kBackgroundPicture[0]));
  }

  void TearDown() override {
    // Writable again (a case makes it read-only), so that it can be removed.
    std::error_code ignored;
    fs::permissions(run_.path(), fs::perms::owner_all, ignored);
  }

  void AddAssets() {
    for (const char* folder : {"animations", "sounds"})
      fs::copy(fs::path(MEWLO_RUN_DIR) / folder, run_.Path(folder), fs::copy_options::recursive);
  }

  e2e::ChildProcess& Start(std::vector<std::pair<std::string, std::string>> env = {},
                           const std::string& program = {}) {
    e2e::ChildProcess& child = x_->Start(
        {.argv = {MEWLO_WINE, program.empty() ? run_.Path("mewlo.exe") : program}, .env = std::move(env)});
    const auto window = x_->FindWindowByClass(kClass, kWait);
    EXPECT_TRUE(window) << child.ErrorText();
    window_ = window.value_or(0);
    return child;
  }

  void ClickPicture(int x, int y) { x_->Click(kLeft + 1 + x, kTop + 1 + y); }

  bool ShowsStandingCatNow() {
    const std::vector<std::uint32_t> shot = e2e::ScreenSamples(*x_, window_);
    last_differences_ = pictures_.Differences(shot, background_);
    return !pictures_.Match(shot, std::span(&background_, 1)).empty();
  }

  // Waits until the box shows (or stops showing) the standing cat.
  bool ShowsStandingCat(bool wanted) {
    const bool seen = e2e::X11Fixture::WaitUntil(
        [&] { return ShowsStandingCatNow() == wanted && last_differences_ >= 0; }, kWait);
    if (!seen) ADD_FAILURE() << last_differences_ << " samples differ from the standing cat";
    return seen;
  }

  std::unique_ptr<e2e::X11Fixture> x_;
  TempFolder run_;
  e2e::XWindow window_ = 0;
  e2e::PictureSet pictures_{kWineDecoding};
  e2e::PictureSet::Id background_ = 0;
  int last_differences_ = -1;
};

TEST_F(WindowsProgramE2E, TheWindowIsCentredShowsTheCatAndEscEndsIt) {
  e2e::ChildProcess& program = Start();
  const auto info = x_->Info(window_);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->x, kLeft);
  EXPECT_EQ(info->y, kTop);
  EXPECT_EQ(info->width, 317);
  EXPECT_EQ(info->height, 547);
  EXPECT_TRUE(ShowsStandingCat(true));
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
  EXPECT_TRUE(fs::exists(run_.Path("SkinH_EL.dll")));
}

TEST_F(WindowsProgramE2E, AClickOnTheNoseChangesTheCatAndItReturnsToStanding) {
  AddAssets();
  e2e::ChildProcess& program = Start();
  ASSERT_TRUE(ShowsStandingCat(true));
  ClickPicture(160, 190);  // nose: the sneeze
  EXPECT_TRUE(ShowsStandingCat(false)) << "the click changed nothing";
  EXPECT_TRUE(ShowsStandingCat(true)) << "the cat did not come back";
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
}

TEST_F(WindowsProgramE2E, OverTheNoseThePointerIsTheNosePointer) {
  e2e::ChildProcess& program = Start();
  x_->MoveMouse(kLeft + 1 + 160, kTop + 1 + 190);
  e2e::CursorImage seen;
  const auto hot = kPointerHotspots[PokingFingerPointer];
  const bool shown = x_->WaitForCursor(128, hot.x, hot.y, kWait, seen);
  EXPECT_TRUE(shown) << seen.picture.width << "x" << seen.picture.height << " hot " << seen.hot_x << ","
                     << seen.hot_y;
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
}

// The page is the program's own file: the shell hands it to the desktop's
// browser through Wine's (winebrowser), which calls xdg-open with its Unix
// address. The folder's name is beyond ASCII, as C:\Users\李雷 is.
TEST_F(WindowsProgramE2E, TheCloseButtonEndsWithStatusZeroAndOpensItsOwnPageOnce) {
  const fs::path folder = run_.path() / "李雷";
  fs::create_directory(folder);
  fs::copy_file(run_.Path("mewlo.exe"), folder / "mewlo.exe");
  fs::copy(fs::path(MEWLO_RUN_DIR) / "about", folder / "about", fs::copy_options::recursive);
  const e2e::StandInOpener opener(run_.Path("opener"));
  e2e::ChildProcess& program = Start({opener.PathVariable()}, (folder / "mewlo.exe").string());
  x_->Click(kLeft + 169 + 72, kTop + 488 + 27);
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
  // Wine's browser hands xdg-open a file address, the name in UTF-8 escapes.
  EXPECT_EQ(opener.Calls(kWait),
            std::vector<std::string>{"file://" + run_.path().string() + "/%E6%9D%8E%E9%9B%B7/about/index.html"});
}

TEST_F(WindowsProgramE2E, ADamagedFrameShowsTheBackgroundAndTheProgramRunsOn) {
  AddAssets();
  // Every frame of the sneeze cut to its first half.
  for (const fs::directory_entry& frame : fs::directory_iterator(run_.Path("animations/sneeze")))
    fs::resize_file(frame.path(), fs::file_size(frame.path()) / 2);
  e2e::ChildProcess& program = Start();
  ASSERT_TRUE(ShowsStandingCat(true));
  ClickPicture(160, 190);  // nose: the damaged sneeze
  // Its frames show nothing, so the background (the standing cat) stays.
  bool changed = false;
  const host::Millis until = e2e::NowMs() + 2000;
  while (e2e::NowMs() < until && !changed) changed = !ShowsStandingCatNow() && last_differences_ >= 0;
  EXPECT_FALSE(changed) << "a damaged frame showed something";
  ClickPicture(160, 120);  // forehead: a whole action still plays afterwards
  EXPECT_TRUE(ShowsStandingCat(false)) << "the program stopped answering";
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
}

// The unprivileged user "nobody" with a Wine prefix of its own, made from the
// tests' prefix in a moment: root writes to any folder whatever its permission
// bits say, and Wine runs only in a prefix its user owns. The system files are
// hard links to the shared prefix's (root's, read only to nobody; the shared
// prefix may lie in a folder nobody cannot enter); folders, links and the
// registry are nobody's own.
class Nobody {
 public:
  // Empty `setpriv` when nothing can switch users here.
  Nobody(const fs::path& shared, std::string setpriv) : setpriv_(std::move(setpriv)) {
    fs::permissions(home_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const fs::path prefix = home_.path() / "prefix";
    fs::create_directory(prefix);
    std::vector<fs::path> own = {home_.path(), prefix};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shared)) {
      const fs::path to = prefix / entry.path().lexically_relative(shared);
      const bool top = entry.path().parent_path() == shared;
      std::error_code linked;
      if (entry.is_symlink()) {
        fs::copy_symlink(entry.path(), to);
      } else if (entry.is_directory()) {
        fs::create_directory(to);
      } else if (top && entry.path().filename() == "wineserver") {
        continue;  // where root's Wine server lives: nobody's finds its own
      } else {
        if (!top) {
          fs::create_hard_link(entry.path(), to, linked);
          if (!linked) continue;  // root's file, read only to nobody
        }
        fs::copy_file(entry.path(), to);  // the registry, or across file systems
      }
      own.push_back(to);
    }
    // The runner too: the source tree may lie where nobody can reach.
    const fs::path scripts = fs::path(MEWLO_WINE).parent_path();
    for (const char* script : {"wine.sh", "wine-prefix.sh"}) {
      fs::copy_file(scripts / script, home_.path() / script);
      own.push_back(home_.path() / script);
    }
    owned_ = true;
    for (const fs::path& path : own) owned_ = owned_ && ::lchown(path.c_str(), kId, kId) == 0;
  }

  // Why nobody cannot run a program here, or empty.
  std::string Unavailable() const {
    if (setpriv_.empty()) return "no setpriv to run the program as an unprivileged user";
    if (!owned_) return "cannot hand a Wine prefix to the user nobody";
    return {};
  }
  // `argv` (a Unix program) run as nobody, in its prefix.
  e2e::ChildOptions Options(std::vector<std::string> argv) const {
    std::vector<std::string> as = {setpriv_, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    as.insert(as.end(), argv.begin(), argv.end());
    return {.argv = as, .env = {{"WINEPREFIX", home_.Path("prefix")}, {"HOME", home_.path().string()}}};
  }
  std::string wine() const { return home_.Path("wine.sh"); }

 private:
  static constexpr unsigned kId = 65534;
  TempFolder home_;
  std::string setpriv_;
  bool owned_ = false;
};

TEST_F(WindowsProgramE2E, AReadOnlyRunDirectoryOnFirstStartGivesTheFatalBoxAnd255AndNoEngineFile) {
  std::unique_ptr<Nobody> nobody;
  e2e::ChildOptions start{.argv = {MEWLO_WINE, run_.Path("mewlo.exe")}};
  if (::geteuid() == 0) {
    const char* shared = std::getenv("MEWLO_WINEPREFIX");
    const fs::path prefix = shared ? shared : "/tmp/mewlo-wine";
    if (!fs::exists(prefix / "system.reg")) GTEST_SKIP() << "no Wine prefix at " << prefix << " to start from";
    nobody = std::make_unique<Nobody>(prefix, e2e::FindOnPath("setpriv"));
    if (const std::string why = nobody->Unavailable(); !why.empty())
      GTEST_SKIP() << "running as root, and " << why << ": no way to make the folder read-only";
    start = nobody->Options({nobody->wine(), run_.Path("mewlo.exe")});
  }
  using fs::perms;
  const perms read_only = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                          perms::others_read | perms::others_exec;
  fs::permissions(run_.Path("mewlo.exe"), read_only);
  fs::permissions(run_.path(), read_only);

  e2e::ChildProcess& program = x_->Start(start);
  const auto box = x_->FindWindowByName("错误", kWait);
  ASSERT_TRUE(box) << "no error box; the program wrote: " << program.ErrorText();
  EXPECT_EQ(x_->FindWindowByClass(kClass, 0), box) << "a window of the program besides the box is shown";
  x_->Focus(*box);
  x_->PressKey("Return");  // its one button, OK
  EXPECT_EQ(program.WaitForExit(kWait), 255) << program.ErrorText();

  // The box's text goes to the standard error as well, where it can be read.
  const std::string errors = program.ErrorText();
  for (const char* part : {"运行时出错!", "无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”"})
    EXPECT_NE(errors.find(part), std::string::npos) << errors;
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(run_.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"mewlo.exe"});

  if (nobody) {
    // Its Wine server goes now, not seconds after its prefix is gone.
    const std::string server = e2e::FindOnPath("wineserver");
    x_->Start(nobody->Options({server.empty() ? "/usr/lib/wine/wineserver" : server, "-k"})).WaitForExit(kWait);
  }
}

}  // namespace
}  // namespace mewlo::test
