// DecodeJpeg after damaged pictures: each damaged one gives the empty picture,
// and none of them spoils the pictures decoded after it; decoding into a
// picture that holds another.
#include "host/jpeg_decoder.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace mewlo::host {
namespace {

// The picture with its baseline frame header (SOF0) claiming another size.
test::Bytes WithFrameSize(test::Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(JpegDecoder, ADamagedHeaderDoesNotSpoilTheNextPicture) {
  const test::Bytes good = test::SolidJpeg(24, 16, 0x3366CC);
  struct Damage {
    const char* name;
    std::uint16_t width, height;
  };
  // Both fail inside the library's header reading, not in our own size check.
  const Damage cases[] = {{"over 65500 pixels a side", 65535, 65535}, {"no columns", 0, 16}};
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodeJpeg(WithFrameSize(good, c.width, c.height)).empty());
    const Image next = DecodeJpeg(good);
    EXPECT_EQ(next.width, 24);
    EXPECT_EQ(next.height, 16);
  }
}

// Cut inside the picture data, after intact headers: the library would give
// the rows it got over a grey rest, with only a warning.
TEST(JpegDecoder, ATruncatedPictureGivesNothing) {
  const test::Bytes good = test::SolidJpeg(64, 64, 0x3366CC);
  std::size_t scan = 0;
  for (std::size_t i = 2; i + 1 < good.size() && scan == 0; ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xDA) scan = i;
  ASSERT_NE(scan, 0u) << "no start of scan";
  const test::Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>((scan + good.size()) / 2));
  EXPECT_TRUE(DecodeJpeg(cut).empty());
  EXPECT_EQ(DecodeJpeg(good).width, 64);
}

// Decoding into a picture that already holds another one (its buffer reused):
// the result is the new picture whole, whatever size the old one had, and a
// failure leaves it empty rather than showing the old pixels.
TEST(JpegDecoder, DecodingIntoAnOldPictureGivesTheNewOneWhole) {
  const test::Bytes next = test::SolidJpeg(40, 30, 0x3366CC);
  const Image fresh = DecodeJpeg(next);
  ASSERT_EQ(fresh.width, 40);
  struct Case {
    const char* name;
    int width, height;
  };
  const Case olds[] = {{"same size", 40, 30}, {"larger", 64, 64}, {"smaller", 8, 8}, {"empty", 0, 0}};
  for (const Case& c : olds) {
    SCOPED_TRACE(c.name);
    Image picture = c.width > 0 ? DecodeJpeg(test::SolidJpeg(c.width, c.height, 0xFF00FF)) : Image{};
    DecodeJpegInto(next, picture);
    EXPECT_EQ(picture.width, fresh.width);
    EXPECT_EQ(picture.height, fresh.height);
    EXPECT_EQ(picture.pixels, fresh.pixels);

    DecodeJpegInto(WithFrameSize(next, 60000, 60000), picture);
    EXPECT_TRUE(picture.empty());
    EXPECT_TRUE(picture.pixels.empty());
  }
}

}  // namespace
}  // namespace mewlo::host
