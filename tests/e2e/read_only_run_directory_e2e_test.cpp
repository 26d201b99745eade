// The real program's first start from a run directory it cannot write to: the
// skin engine cannot be put beside it, so binding it fails, which is fatal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e/program_run.h"

namespace mewlo::e2e {
namespace {

namespace fs = std::filesystem;

// The full path of a program found on PATH, or empty.
std::string OnPath(const std::string& name) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

class ReadOnlyRunDirectoryE2E : public ProgramTest {
 protected:
  void TearDown() override {
    // Writable again, so that the folder can be removed by whoever made it.
    std::error_code ignored;
    fs::permissions(run_.path(), fs::perms::owner_all, ignored);
  }
};

TEST_F(ReadOnlyRunDirectoryE2E, TheFirstStartShowsTheFatalBoxEndsWith255AndLeavesNothingBehind) {
  std::vector<std::string> argv;
  if (::geteuid() == 0) {
    // Permission bits do not stop root from writing: the program runs as the
    // unprivileged user "nobody" instead.
    const std::string setpriv = OnPath("setpriv");
    if (setpriv.empty()) GTEST_SKIP() << "running as root without setpriv: no way to make the folder read-only";
    argv = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  }
  argv.push_back(RunPath("mewlo"));
  using fs::perms;
  const perms read_only = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                          perms::others_read | perms::others_exec;
  fs::permissions(RunPath("mewlo"), read_only | perms::owner_write);
  fs::permissions(run_.path(), read_only);

  ChildProcess& program = x_->Start({.argv = argv});
  const auto box = x_->FindWindowByName("错误", kWait);
  ASSERT_TRUE(box) << "no error box; the program wrote: " << program.ErrorText();
  x_->Focus(*box);
  x_->PressKey("Return");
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

}  // namespace
}  // namespace mewlo::e2e
