// Build tool: makes the 33 skin files in the engine's format, each of its
// catalogue size, and refuses to when a theme has unreadable text or two
// themes look alike. With --sheet it paints a review picture of skin files.
//   skin_generator --out DIR             -> DIR/skin01.she .. skin33.she
//   skin_generator --sheet OUT.png FILE...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin_sheet.h"
#include "skin_themes.h"

namespace {

using mewlo::skin::SkinTheme;
namespace skins = mewlo::skins;

int WriteSkins(const std::string& dir) {
  std::vector<SkinTheme> themes;
  for (int n = 1; n <= skins::kThemeCount; ++n) themes.push_back(skins::MakeTheme(n));
  const std::vector<std::string> problems = skins::CheckThemes(themes);
  for (const std::string& p : problems) std::fprintf(stderr, "skin generator: %s\n", p.c_str());
  if (!problems.empty()) return 1;

  for (int n = 1; n <= skins::kThemeCount; ++n) {
    const std::vector<std::uint8_t> bytes = mewlo::skin::WriteSkin(themes[n - 1], skins::kSkinFileSizes[n - 1]);
    char name[32];
    std::snprintf(name, sizeof name, "/skin%02d.she", n);
    std::ofstream out(dir + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !out) {
      std::fprintf(stderr, "skin generator: cannot write %s%s\n", dir.c_str(), name);
      return 1;
    }
  }
  return 0;
}

int WriteSheet(const std::string& png, int count, char** files) {
  std::vector<SkinTheme> themes;
  for (int i = 0; i < count; ++i) {
    std::ifstream in(files[i], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    SkinTheme theme;
    if (mewlo::skin::ParseSkin(bytes, theme) != mewlo::skin::SkinError::kNone) {
      std::fprintf(stderr, "skin generator: %s is not a good skin\n", files[i]);
      return 1;
    }
    themes.push_back(theme);
  }
  if (!skins::WriteSkinSheet(themes, png)) {
    std::fprintf(stderr, "skin generator: cannot write %s\n", png.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--out") == 0) return WriteSkins(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "--sheet") == 0) return WriteSheet(argv[2], argc - 3, argv + 3);
  std::fprintf(stderr, "usage: %s --out DIR | --sheet OUT.png SKIN...\n", argv[0]);
  return 2;
}
