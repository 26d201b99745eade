// Opening and closing the text libraries; see text_library.h.
#include "host/sdl/text_library.h"

#include <dlfcn.h>

namespace mewlo::host::sdl {
namespace {

std::string LastError(const char* fallback) {
  const char* why = dlerror();
  return why ? why : fallback;
}

template <typename Function>
bool Find(void* library, const char* name, Function& out, std::string& error) {
  dlerror();
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (out) return true;
  error = LastError(name);
  return false;
}

}  // namespace

bool TextLibrary::Load(std::string& error) {
  if (loaded()) return true;
  // Local: their symbols serve only this table, and nothing else in the
  // program resolves against them while they come and go.
  ttf_ = dlopen(names_.ttf, RTLD_NOW | RTLD_LOCAL);
  if (!ttf_) {
    error = LastError(names_.ttf);
    return false;
  }
  fontconfig_ = dlopen(names_.fontconfig, RTLD_NOW | RTLD_LOCAL);
  bool found = fontconfig_ != nullptr;
  if (!found) error = LastError(names_.fontconfig);
#define MEWLO_FIND_IN(library, name) found = found && Find(library, #name, fn_.name, error);
#define MEWLO_FIND_TTF(name) MEWLO_FIND_IN(ttf_, name)
#define MEWLO_FIND_FONTCONFIG(name) MEWLO_FIND_IN(fontconfig_, name)
  MEWLO_TTF_FUNCTIONS(MEWLO_FIND_TTF)
  MEWLO_FONTCONFIG_FUNCTIONS(MEWLO_FIND_FONTCONFIG)
#undef MEWLO_FIND_FONTCONFIG
#undef MEWLO_FIND_TTF
#undef MEWLO_FIND_IN
  if (!found) Unload();
  return found;
}

void TextLibrary::Unload() {
  if (ttf_) dlclose(ttf_);
  if (fontconfig_) dlclose(fontconfig_);
  ttf_ = nullptr;
  fontconfig_ = nullptr;
  fn_ = {};
}

}  // namespace mewlo::host::sdl
