// The installed program: `cmake --install` into a fresh prefix gives the tree a
// desktop expects, its menu entry and metainfo pass the validators, an ordinary
// user starts it from the root-owned prefix and it writes nothing there; the
// Debian package holds the same tree and names its dependencies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/x11_fixture.h"
#include "support/test_files.h"

namespace mewlo::e2e {
namespace {

namespace fs = std::filesystem;

// Reverse-domain id shared by the file names of the menu entry, metainfo and icons.
constexpr const char* kAppId = "org.example.mewlo";

// Runs a command to its end; its output lines and exit status.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};
// Stderr goes to command.err in scratch. The call waits up to 300 s and reports -1 if the command
// has not exited by then.
Ran RunCommand(std::vector<std::string> argv, const std::string& scratch) {
  ChildProcess child({.argv = std::move(argv)}, scratch + "/command.err");
  Ran ran;
  ran.status = child.WaitForExit(300'000).value_or(-1);
  for (const std::string& line : child.lines()) ran.out += line + "\n";
  ran.err = child.ErrorText();
  return ran;
}

// Width and height from a PNG file's header; 0 x 0 when it is no PNG.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A short read, or bytes 1 to 3 other than "PNG", means no PNG. Otherwise width and height are
  // the big-endian words at offsets 16 and 20, inside the IHDR chunk.
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto be32 = [&](int at) {
    return static_cast<int>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]);
  };
  return {be32(16), be32(20)};
}

std::set<std::string> TreeOf(const fs::path& root) {
  std::set<std::string> tree;
  // Stores paths relative to root, so two listings of one prefix compare directly.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    tree.insert(fs::relative(entry.path(), root).string());
  return tree;
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new test::TempFolder;
    // Reachable by the unprivileged user the program is started as.
    fs::permissions(scratch_->path(), fs::perms::others_read | fs::perms::others_exec |
                                          fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::add);
    // The install runs once per suite, and its status and combined output are kept for SetUp.
    const Ran ran = RunCommand({MEWLO_CMAKE, "--install", MEWLO_BUILD_DIR, "--prefix", Prefix().string()},
                               scratch_->path().string());
    install_status_ = ran.status;
    install_output_ = ran.out + ran.err;
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  // Every test fails at once, with the install's output, when the install failed.
  void SetUp() override { ASSERT_EQ(install_status_, 0) << install_output_; }

  static fs::path Prefix() { return scratch_->path() / "prefix"; }
  static std::string Scratch() { return scratch_->path().string(); }

  static inline test::TempFolder* scratch_ = nullptr;
  static inline int install_status_ = -1;
  static inline std::string install_output_;
};

TEST_F(InstallTest, TheTreeHoldsProgramFolderLinkMenuEntryIconsMetainfoAndManPage) {
  const fs::path p = Prefix();
  EXPECT_TRUE(fs::is_symlink(p / "bin/mewlo"));
  EXPECT_EQ(fs::read_symlink(p / "bin/mewlo"), "../lib/mewlo/mewlo") << "relative: the prefix can move";
  EXPECT_EQ(fs::canonical(p / "bin/mewlo"), fs::canonical(p / "lib/mewlo/mewlo"));
  EXPECT_EQ(::access((p / "lib/mewlo/mewlo").c_str(), X_OK), 0);
  // The engine file is installed, so no start has to write it.
  EXPECT_EQ(fs::file_size(p / "lib/mewlo/SkinH_EL.dll"), 88576u);
  EXPECT_TRUE(fs::is_regular_file(p / "lib/mewlo/animations/blink/cat_blink0000.jpg"));
  EXPECT_FALSE(fs::is_empty(p / "lib/mewlo/sounds"));
  // The about folder is expected only if the build produced one.
  if (fs::exists(fs::path(MEWLO_BUILD_DIR) / "about")) {
    EXPECT_TRUE(fs::is_directory(p / "lib/mewlo/about"));
  }
  for (const std::string& file : {std::string("share/applications/") + kAppId + ".desktop",
                                 std::string("share/metainfo/") + kAppId + ".metainfo.xml",
                                 std::string("share/man/man6/mewlo.6")}) {
    EXPECT_TRUE(fs::is_regular_file(p / file)) << file;
  }
  // Each hicolor size must hold a PNG whose header states that square size.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string edge = std::to_string(size);
    const fs::path icon = p / "share/icons/hicolor" / (edge + "x" + edge) / "apps" / (std::string(kAppId) + ".png");
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
}

TEST_F(InstallTest, MenuEntryAndMetainfoPassTheValidators) {
  const fs::path p = Prefix();
  const Ran desktop = RunCommand({"desktop-file-validate", (p / "share/applications" / (std::string(kAppId) + ".desktop")).string()}, Scratch());
  EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
  // Output must be empty, not merely the status zero.
  EXPECT_EQ(desktop.out + desktop.err, "") << "not even a hint";
  const Ran metainfo = RunCommand({"appstreamcli", "validate", "--no-net", "--pedantic",
                                   (p / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml")).string()},
                                  Scratch());
  EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;

  // The entry starts the program by the name bin/ gives it.
  std::ifstream entry(p / "share/applications" / (std::string(kAppId) + ".desktop"));
  std::stringstream text;
  text << entry.rdbuf();
  // Exec and Icon must be whole lines with these exact values.
  EXPECT_NE(text.str().find("\nExec=mewlo\n"), std::string::npos);
  EXPECT_NE(text.str().find(std::string("\nIcon=") + kAppId + "\n"), std::string::npos);
}

TEST_F(InstallTest, AnOrdinaryUserStartsItFromTheRootOwnedPrefixAndItWritesNothingThere) {
  // Needs root because it switches to uid and gid 65534 and drops supplementary groups before
  // starting.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play the ordinary user beside a root-owned prefix";
  const std::set<std::string> before = TreeOf(Prefix());
  X11Fixture x;
  // The menu entry's command, found on PATH, as the user "nobody".
  const std::string path = (Prefix() / "bin").string() + ":/usr/bin:/bin";
  ChildProcess& program = x.Start({.argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                            "env", "PATH=" + path, "mewlo"}});
  // Waits up to 15 s for a window with the program's exact title.
  const auto window = x.FindWindowByName("MewloPC版  ", 15'000);
  ASSERT_TRUE(window) << "no window; the program wrote: " << program.ErrorText();
  // It plays: the cat is on screen (not the fatal box), and a click on it is served.
  const auto info = x.Info(*window);
  ASSERT_TRUE(info);
  // (160, 200) is a point on the cat, offset from the window's position.
  x.Click(info->x + 160, info->y + 200);
  // Esc must end the program with status 0, and the prefix listing must match the one taken before
  // start.
  EXPECT_EQ(x.EndWithEsc(program, *window, 15'000), 0) << program.ErrorText();
  EXPECT_EQ(TreeOf(Prefix()), before);
}

TEST_F(InstallTest, TheDebianPackageHoldsTheTreeAndNamesItsDependencies) {
  const std::string out = Scratch() + "/dist";
  const Ran packed = RunCommand({MEWLO_CPACK, "--config", std::string(MEWLO_BUILD_DIR) + "/CPackConfig.cmake", "-B", out}, Scratch());
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  // MEWLO_VERSION is a string literal spliced into the file name.
  const std::string deb = out + "/mewlo_" MEWLO_VERSION "_amd64.deb";
  ASSERT_TRUE(fs::is_regular_file(deb)) << packed.out;

  const Ran depends = RunCommand({"dpkg-deb", "--field", deb, "Depends"}, Scratch());
  // Each runtime package must appear in the Depends field.
  for (const char* package : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libturbojpeg0", "libfontconfig1", "fonts-noto-cjk"})
    EXPECT_NE(depends.out.find(package), std::string::npos) << package << " in " << depends.out;

  const Ran contents = RunCommand({"dpkg-deb", "--contents", deb}, Scratch());
  for (const std::string& line : {std::string("./usr/bin/mewlo -> ../lib/mewlo/mewlo"),
                                 std::string("./usr/lib/mewlo/SkinH_EL.dll"),
                                 std::string("./usr/lib/mewlo/animations/blink/cat_blink0000.jpg"),
                                 std::string("./usr/share/applications/") + kAppId + ".desktop",
                                 std::string("./usr/share/icons/hicolor/256x256/apps/") + kAppId + ".png"}) {
    EXPECT_NE(contents.out.find(line), std::string::npos) << line;
  }
  // At least one entry in the listing must be owned by root/root.
  EXPECT_NE(contents.out.find(" root/root "), std::string::npos) << "files owned by root";
}

}  // namespace
}  // namespace mewlo::e2e
