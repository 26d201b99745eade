// The skin engine library: keeps the attached skin and the glass switch, and
// pushes the resulting look into the program through the interface it exports.
// Called from the program's user-interface thread only.
#include "skin/engine/skin_engine.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "skin/engine/skin_format.h"

#ifdef _WIN32
#define SKINH_EXPORT extern "C" __declspec(dllexport)
#else
#define SKINH_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

struct EngineState {
  bool attached = false;
  mewlo::skin::SkinTheme theme;
  bool glass_on = false;
};
EngineState state;

// Looked up on every use: the program may export the interface or not.
struct Host {
  MewloSkinSetLookFunction set = nullptr;
  MewloSkinGetLookFunction get = nullptr;
  explicit operator bool() const { return set != nullptr && get != nullptr; }
};

#ifdef _WIN32
// The program file's own exports (a DLL's functions are not looked for).
void* FindInProgram(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name));
}
#else
void* FindInProgram(const char* name) { return dlsym(RTLD_DEFAULT, name); }
#endif

Host FindHost() {
  Host host;
  host.set = reinterpret_cast<MewloSkinSetLookFunction>(FindInProgram("MewloSkin_SetLook"));
  host.get = reinterpret_cast<MewloSkinGetLookFunction>(FindInProgram("MewloSkin_GetLook"));
  return host;
}

std::int32_t GlassStrength() {
  if (!state.glass_on) return 0;
  return static_cast<std::int32_t>(state.attached ? state.theme.glass : mewlo::skin::kDefaultGlass);
}

}  // namespace

SKINH_EXPORT int SkinH_AttachRes(const unsigned char* data, int32_t size, const char* /*text*/,
                                 int32_t /*first*/, int32_t /*second*/, int32_t /*third*/) {
  if (size == 0) return SKINH_OK;
  if (size < 0 || data == nullptr || static_cast<std::size_t>(size) > mewlo::skin::kSkinMaxSize)
    return SKINH_BAD_ARGUMENT;

  mewlo::skin::SkinTheme theme;
  switch (mewlo::skin::ParseSkin({data, static_cast<std::size_t>(size)}, theme)) {
    case mewlo::skin::SkinError::kNone: break;
    case mewlo::skin::SkinError::kNotASkin: return SKINH_NOT_A_SKIN;
    case mewlo::skin::SkinError::kBadVersion: return SKINH_BAD_VERSION;
    case mewlo::skin::SkinError::kDamaged: return SKINH_DAMAGED;
  }
  state.theme = theme;
  state.attached = true;

  const Host host = FindHost();
  if (!host) return SKINH_NO_HOST;
  MewloSkinLook look = state.theme.look;
  look.glass = GlassStrength();
  host.set(&look);
  return SKINH_OK;
}

SKINH_EXPORT int SkinH_SetAero(int32_t on) {
  state.glass_on = on != 0;
  const Host host = FindHost();
  if (!host) return SKINH_NO_HOST;
  // Only the glass changes: without a skin the program's own look stays.
  MewloSkinLook look{};
  look.struct_size = sizeof look;
  host.get(&look);
  look.glass = GlassStrength();
  host.set(&look);
  return SKINH_OK;
}
