// Every file in cases/<reader>/ goes through that reader's path from
// fuzz/reader_runs.h, which aborts on a broken promise. A case named "ok_*" is a
// sound file the program must accept; every other case is damaged and must give
// the empty result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/reader_runs.h"
#include "host/files.h"

namespace mewlo::fuzz {

// Test names and traces show the reader's name rather than its bytes.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

namespace {

namespace fs = std::filesystem;

class FuzzRegression : public testing::TestWithParam<Reader> {};

TEST_P(FuzzRegression, EveryCaseReturnsAndOnlySoundOnesAreAccepted) {
  const fs::path folder = fs::path(MEWLO_FUZZ_CASES) / GetParam().name;
  std::vector<fs::path> cases;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  ASSERT_FALSE(cases.empty()) << "no cases in " << folder;

  for (const fs::path& path : cases) {
    SCOPED_TRACE(path.string());
    const host::Bytes bytes = host::ReadFileBytes(path.string());
    const bool sound = path.filename().string().starts_with("ok_");
    EXPECT_EQ(GetParam().run(bytes), sound);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegression, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& reader) { return std::string(reader.param.name); });

}  // namespace
}  // namespace mewlo::fuzz
