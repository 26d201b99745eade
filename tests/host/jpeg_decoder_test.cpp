// DecodeJpeg after damaged pictures: each damaged one gives the empty picture,
// and none of them spoils the pictures decoded after it.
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

}  // namespace
}  // namespace mewlo::host
