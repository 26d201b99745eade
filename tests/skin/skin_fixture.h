// A fresh run directory and a fake platform per test; the test's "process" is
// ended in TearDown so the external libraries it bound are released as they
// would be at the program's shutdown.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/lifecycle.h"
#include "host/run_directory.h"
#include "support/fake_platform.h"

namespace mewlo::test {

class SkinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/mewlo_skin_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    host::SetRunDirectory(dir_);
  }

  void TearDown() override {
    EndProcess([] { host::ExitProgram(0); });
    std::filesystem::remove_all(dir_);
  }

  // The exit code if `action` ended the process.
  static std::optional<int> EndProcess(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProcessEnded& ended) {
      return ended.code;
    }
    return std::nullopt;
  }

  std::string InRunDirectory(const std::string& name) const { return dir_ + "/" + name; }
  std::string EnginePath() const { return InRunDirectory("SkinH_EL.dll"); }

  static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> ReadFile(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void CopyFile(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  }

  // Whether a library of this path is loaded in the process now.
  static bool Loaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
  }

  ScopedFakePlatform platform_;
  std::string dir_;
};

}  // namespace mewlo::test
