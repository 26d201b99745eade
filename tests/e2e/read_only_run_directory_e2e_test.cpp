// The real program's first start from a run directory it cannot write to: the
// skin engine cannot be put beside it, so binding it fails, which is fatal.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "e2e/real_program_test.h"
#include "host/message_box_picture.h"
#include "host/sdl/text_renderer.h"

namespace mewlo::e2e {
namespace {

namespace fs = std::filesystem;

class ReadOnlyRunDirectoryE2E : public RealProgramTest {
 protected:
  void TearDown() override {
    // Writable again, so that the folder can be removed by whoever made it.
    std::error_code ignored;
    fs::permissions(run_.path(), fs::perms::owner_all, ignored);
  }
};

// The box's face as our own drawing gives it, with the same font.
host::MessageBoxPicture ExpectedBox(const std::string& text) {
  host::sdl::TextRenderer fonts;
  return host::DrawMessageBox(text, host::kButtonNormal, [&](const std::string& line, const host::TextStyle& style) {
    return fonts.Render(line, style);
  });
}

// Pixels that differ by more than a rounding step.
int Differing(const host::Image& a, const host::Image& b) {
  int differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int da = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
      const int db = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      if (std::abs(da - db) > 2) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

TEST_F(ReadOnlyRunDirectoryE2E, TheFirstStartShowsALegibleFatalBoxEndsWith255AndLeavesNothingBehind) {
  std::vector<std::string> argv;
  if (::geteuid() == 0) {
    // Permission bits do not stop root from writing: the program runs as the
    // unprivileged user "nobody" instead.
    const std::string setpriv = FindOnPath("setpriv");
    if (setpriv.empty()) GTEST_SKIP() << "running as root without setpriv: no way to make the folder read-only";
    argv = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  }
  argv.push_back(RunPath("mewlo"));
  using fs::perms;
  const perms read_only = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                          perms::others_read | perms::others_exec;
  fs::permissions(RunPath("mewlo"), read_only | perms::owner_write);
  fs::permissions(run_.path(), read_only);

  // Every way a user closes the box: the OK button, Enter, Esc.
  const char* const closings[] = {"button", "Return", "Escape"};
  for (const std::string closing : closings) {
    SCOPED_TRACE(closing);
    ChildProcess& program = x_->Start({.argv = argv});
    const auto box = x_->FindWindowByName("错误", kWait);
    ASSERT_TRUE(box) << "no error box; the program wrote: " << program.ErrorText();
    const std::string box_text =
        "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”\r\n";
    if (closing == "button") {
      // The text as a reader sees it: our own drawing of it, in the font with
      // the Chinese glyphs, not boxes or stray Latin letters.
      const host::MessageBoxPicture drawn = ExpectedBox(box_text);
      const host::Image& expected = drawn.picture;
      host::Image shot;
      const bool shown = X11Fixture::WaitUntil(
          [&] {
            shot = x_->Screenshot(*box);
            return shot.width == expected.width && shot.height == expected.height &&
                   Differing(shot, expected) <= 4;
          },
          kWait);
      EXPECT_TRUE(shown) << "box " << shot.width << "x" << shot.height << ", drawn " << expected.width << "x"
                         << expected.height;
      const auto info = x_->Info(*box);
      ASSERT_TRUE(info);
      x_->Click(info->x + drawn.button.x + drawn.button.w / 2, info->y + drawn.button.y + drawn.button.h / 2);
    } else {
      x_->Focus(*box);
      x_->PressKey(closing);
    }
    EXPECT_EQ(program.WaitForExit(kWait), 255);

    const std::string errors = program.ErrorText();
    EXPECT_NE(errors.find("运行时出错!"), std::string::npos) << errors;
    EXPECT_NE(errors.find("SkinH_EL.dll"), std::string::npos) << errors;
    EXPECT_NE(errors.find("SkinH_AttachRes"), std::string::npos) << errors;
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(run_.path()))
      left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"mewlo"});
  }
}

// A run directory on a disk with no room, or 8 KB, for the engine: a tmpfs of
// its own (root only) holding the program and a file that fills the rest.
class FullDiskE2E : public RealProgramTest {
 protected:
  void SetUp() override {
    RealProgramTest::SetUp();
    disk_ = run_.Path("disk");
    fs::create_directory(disk_);
    const auto program = fs::file_size(RunPath("mewlo"));
    const std::string size = "size=" + std::to_string(program + (1 << 20));
    if (::geteuid() != 0 || ::mount("tmpfs", disk_.c_str(), "tmpfs", 0, size.c_str()) != 0)
      GTEST_SKIP() << "no tmpfs of our own can be mounted here: " << std::strerror(errno);
    mounted_ = true;
    fs::copy_file(RunPath("mewlo"), disk_ + "/mewlo");
  }
  void TearDown() override {
    if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
  }

  // Fills the disk up to `room` bytes.
  void LeaveRoom(std::size_t room) {
    const std::string filler = disk_ + "/filler";
    {
      std::ofstream out(filler, std::ios::binary);
      const std::vector<char> block(1 << 16, 'x');
      while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(disk_.c_str(), &disk), 0);
    ASSERT_EQ(disk.f_bavail, 0u);
    // Give back exactly `room` of what the filler holds (whole pages).
    struct stat held {};
    ASSERT_EQ(::stat(filler.c_str(), &held), 0);
    fs::resize_file(filler, static_cast<std::uintmax_t>(held.st_blocks) * 512 - room);
    ASSERT_EQ(::statvfs(disk_.c_str(), &disk), 0);
    ASSERT_EQ(disk.f_bavail * disk.f_bsize, room);
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(disk_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string disk_;
  bool mounted_ = false;
};

TEST_F(FullDiskE2E, AFirstStartLeavesNothingBehindAndTheNextStartWithRoomWorks) {
  for (const std::size_t room : {std::size_t{0}, std::size_t{8192}}) {
    SCOPED_TRACE(room);
    LeaveRoom(room);
    {
      ChildProcess& program = x_->Start({.argv = {disk_ + "/mewlo"}});
      const auto box = x_->FindWindowByName("错误", kWait);
      ASSERT_TRUE(box) << "no error box; the program wrote: " << program.ErrorText();
      EXPECT_EQ(x_->EndWithEsc(program, *box, kWait), 255);
      EXPECT_EQ(Entries(), (std::vector<std::string>{"filler", "mewlo"})) << program.ErrorText();
    }
    fs::remove(disk_ + "/filler");  // room again

    ChildProcess& program = x_->Start({.argv = {disk_ + "/mewlo"}});
    const auto window = x_->FindWindow(program.pid(), kWait);
    ASSERT_TRUE(window) << program.ErrorText();
    EXPECT_EQ(fs::file_size(disk_ + "/SkinH_EL.dll"), 88576u);
    EXPECT_EQ(x_->EndWithEsc(program, *window, kWait), 0) << program.ErrorText();
    fs::remove(disk_ + "/SkinH_EL.dll");  // a first start again
  }
}

}  // namespace
}  // namespace mewlo::e2e
