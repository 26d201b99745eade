// The real skin engine, as the program writes it beside itself: every built-in
// skin dresses the window, and bad skins are refused without harm.
#include "skin/engine/skin_engine.h"

#include <cstring>
#include <random>

#include "host/window_look.h"
#include "skin/engine/skin_format.h"
#include "skin/skin_installation.h"
#include "skin_fixture.h"

namespace mewlo::test {
namespace {

using Fields = std::vector<std::int64_t>;

// Flattens a look into one list in a fixed order: seven scalar fields, then four values per
// button. Looks can then be compared and printed as vectors, and kGlassField relies on glass being
// the seventh field.
Fields FieldsOf(const host::WindowLook& l) {
  Fields f = {l.face_top, l.face_bottom, l.label_text, l.button_radius, l.edge_dark, l.edge_light, l.glass};
  for (const host::ButtonLook& b : l.button) f.insert(f.end(), {b.top, b.bottom, b.border, b.text});
  return f;
}

// Uses the same order for the engine's own look struct, so a parsed theme and the host window's
// look compare field for field.
Fields FieldsOf(const MewloSkinLook& l) {
  Fields f = {l.face_top, l.face_bottom, l.label_text, l.button_radius, l.edge_dark, l.edge_light, l.glass};
  for (const MewloSkinButtonLook& b : l.button) f.insert(f.end(), {b.top, b.bottom, b.border, b.text});
  return f;
}

// The look the host window has now; the default-constructed look below stands for no skin at all.
Fields CurrentLook() { return FieldsOf(host::CurrentWindowLook()); }
Fields PlainLook() { return FieldsOf(host::WindowLook{}); }
constexpr std::size_t kGlassField = 6;

// Parses a catalogue skin and fails the test if it does not parse cleanly; the returned theme is
// the reference for what the window should show.
skin::SkinTheme ThemeOf(int number) {
  skin::SkinTheme theme;
  EXPECT_EQ(skin::ParseSkin(skin::SkinCatalogue(number), theme), skin::SkinError::kNone);
  return theme;
}

class SkinEngineTest : public SkinFixture {};

// Skins 1 through kSkinCount are applied in turn, and each must set the window to its own parsed
// look. Afterwards every look must differ from the plain one and from every other skin's look,
// checked pair by pair.
TEST_F(SkinEngineTest, EverySkinDressesTheWindowItsOwnWay) {
  std::vector<Fields> looks;
  for (int number = 1; number <= skin::kSkinCount; ++number) {
    SCOPED_TRACE(number);
    skin::ApplySkin(number);
    EXPECT_EQ(CurrentLook(), FieldsOf(ThemeOf(number).look));
    looks.push_back(CurrentLook());
  }
  for (std::size_t i = 0; i < looks.size(); ++i) {
    EXPECT_NE(looks[i], PlainLook()) << "skin " << i + 1;
    for (std::size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_NE(looks[i], looks[j]) << "skins " << i + 1 << " and " << j + 1;
  }
}

// After ApplySkin, skin 13 must have glass off. EnableSkinAero must then change only the glass
// field, setting it to the strength stored in that skin.
TEST_F(SkinEngineTest, GlassComesOnWithTheSkinsStrength) {
  skin::ApplySkin(13);
  const Fields skinned = CurrentLook();
  ASSERT_EQ(skinned[kGlassField], 0);

  skin::EnableSkinAero();

  Fields expected = skinned;
  expected[kGlassField] = ThemeOf(13).glass;
  EXPECT_GT(expected[kGlassField], 0);
  EXPECT_EQ(CurrentLook(), expected);
}

// Skin 0 leaves the plain look. Glass still comes on at some positive strength, and with it set
// back to 0 the look is plain again.
TEST_F(SkinEngineTest, EmptySkinKeepsTheLookAndGlassStillComesOn) {
  skin::ApplySkin(0);
  EXPECT_EQ(CurrentLook(), PlainLook());

  skin::EnableSkinAero();
  Fields glassy = CurrentLook();
  EXPECT_GT(glassy[kGlassField], 0);
  glassy[kGlassField] = 0;
  EXPECT_EQ(glassy, PlainLook());
}

// As the test name says, skin 34 counts as empty. Applying it after skin 13 must leave skin 13's
// look in place.
TEST_F(SkinEngineTest, EmptySkinAfterASkinKeepsThatSkin) {
  skin::ApplySkin(13);
  const Fields skinned = CurrentLook();
  skin::ApplySkin(34);
  EXPECT_EQ(CurrentLook(), skinned);
}

// Calls the engine directly with bytes the program would never pass.
class DamagedSkinTest : public SkinFixture {
 protected:
  void SetUp() override {
    SkinFixture::SetUp();
    // ApplySkin is what writes the engine into the run directory and loads it, so it must come
    // before the dlopen below.
    skin::ApplySkin(13);  // writes and binds the engine; the look to keep
    // With RTLD_NOLOAD, dlopen only returns a handle if the engine is already loaded, so the test
    // calls the very copy the program bound rather than loading a second one.
    engine_ = dlopen(EnginePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(engine_, nullptr);
    attach_ = reinterpret_cast<SkinHAttachResFunction>(dlsym(engine_, "SkinH_AttachRes"));
    ASSERT_NE(attach_, nullptr);
  }
  void TearDown() override {
    // This drops the extra reference taken by dlopen before the base TearDown ends the process and
    // releases the program's libraries.
    if (engine_ != nullptr) dlclose(engine_);
    SkinFixture::TearDown();
  }

  int Attach(const std::vector<std::uint8_t>& bytes) {
    // The text is empty and the reserved arguments are zero, so only the bytes can cause a
    // refusal.
    return attach_(bytes.data(), static_cast<std::int32_t>(bytes.size()), "", 0, 0, 0);
  }

  void* engine_ = nullptr;
  SkinHAttachResFunction attach_ = nullptr;
};

std::vector<std::uint8_t> Skin(int number) {
  const auto bytes = skin::SkinCatalogue(number);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
  // A fixed seed gives the same bytes on every run, so a failing case can be reproduced.
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(generator());
  return bytes;
}

TEST_F(DamagedSkinTest, BadSkinsAreRefusedAndTheLookStays) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int expected;
  };
  auto truncated = [](std::size_t n) {
    std::vector<std::uint8_t> b = Skin(5);
    b.resize(n);
    return b;
  };
  auto changed = [](std::size_t at, std::uint8_t flip) {
    std::vector<std::uint8_t> b = Skin(5);
    b[at] ^= flip;
    return b;
  };
  std::vector<std::uint8_t> magic_then_noise = Noise(5000, 7);
  // The noise starts the way a real skin file starts, so the engine gets past the first check and
  // must refuse the file later.
  std::memcpy(magic_then_noise.data(), ".SHE\x01\x00", 6);
  std::vector<std::uint8_t> lengthened = Skin(5);
  lengthened.push_back(0);
  const Case cases[] = {
      {"three bytes", truncated(3), SKINH_NOT_A_SKIN},
      {"the magic alone", truncated(4), SKINH_DAMAGED},
      {"half a header", truncated(10), SKINH_DAMAGED},
      {"the header alone", truncated(16), SKINH_DAMAGED},
      {"half the file", truncated(Skin(5).size() / 2), SKINH_DAMAGED},
      {"all but the last byte", truncated(Skin(5).size() - 1), SKINH_DAMAGED},
      {"one byte too many", lengthened, SKINH_DAMAGED},
      {"wrong magic", changed(1, 0x20), SKINH_NOT_A_SKIN},
      {"a later version", changed(4, 3), SKINH_BAD_VERSION},
      {"a changed colour", changed(40, 0x5A), SKINH_DAMAGED},
      {"a changed filler byte", changed(Skin(5).size() - 3, 1), SKINH_DAMAGED},
      {"random bytes", Noise(20000, 1), SKINH_NOT_A_SKIN},
      {"random bytes after the magic", magic_then_noise, SKINH_DAMAGED},
  };
  // This is skin 13's look from SetUp; every refused attach must leave it unchanged.
  const Fields kept = CurrentLook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Attach(c.bytes), c.expected);
    EXPECT_EQ(CurrentLook(), kept);
  }
}

// A null buffer, a size of -1 and INT32_MIN are each refused with the look left as it was. A good
// skin with null text and nonzero reserved arguments is still applied.
TEST_F(DamagedSkinTest, BadArgumentsAreRefused) {
  const Fields kept = CurrentLook();
  const std::vector<std::uint8_t> good = Skin(1);
  EXPECT_EQ(attach_(nullptr, 100, "", 0, 0, 0), SKINH_BAD_ARGUMENT);
  EXPECT_EQ(attach_(good.data(), -1, "", 0, 0, 0), SKINH_BAD_ARGUMENT);
  EXPECT_EQ(attach_(good.data(), INT32_MIN, nullptr, 0, 0, 0), SKINH_BAD_ARGUMENT);
  EXPECT_EQ(CurrentLook(), kept);
  // The reserved arguments do not matter.
  EXPECT_EQ(attach_(good.data(), static_cast<std::int32_t>(good.size()), nullptr, 5, 6, 7), SKINH_OK);
  // Skin 1 replacing skin 13's look shows that the call really took effect.
  EXPECT_EQ(CurrentLook(), FieldsOf(ThemeOf(1).look));
}

}  // namespace
}  // namespace mewlo::test
