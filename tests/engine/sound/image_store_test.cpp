#include "sound/image_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "mode_fixture.h"
#include "support/files.h"
#include "support/record_builders.h"

namespace vortsg {
namespace {

using test::Bytes;
using test::bytesOf;

// Noise makes every render differ from the one before, so an image rendered
// by the wrong renderer, or left over from an earlier render, shows.
TVORTStruct noisyVort() {
  TVORTStruct r = test::sawVortRecord();
  r.cVal0 = 4;
  return r;
}

TMELKOStruct noisyMelko() {
  TMELKOStruct r = test::sawMelkoRecord();
  r.cVal0 = 4;
  return r;
}

// Stops with a FloatError part way into its first pass, after writing samples.
TVORTStruct failingVort() {
  TVORTStruct r = test::sawVortRecord();
  r.cVal0 = 4;
  r.fVal1 = 1.0;
  r.fVal0 = 1.0;
  r.fVal4 = 3.0;
  r.fVal3 = 0.0;
  r.cVal1 = 3;
  return r;
}

class ImageStoreTest : public StartUpModeTest {
 protected:
  ImageStore store;

  Bytes image() const { return bytesOf(store.image()); }
};

TEST_F(ImageStoreTest, HoldsNoImageBeforeTheFirstRender) {
  EXPECT_EQ(store.RenderByteCount(), 0);
  EXPECT_TRUE(store.image().empty());
  EXPECT_TRUE(store.samples().empty());
  EXPECT_TRUE(store.shared()->bytes().empty());
}

// Each mode keeps one renderer, whose noise runs on across renders of the
// other mode, exactly as two renderers of the caller's own would.
TEST_F(ImageStoreTest, EachRenderGivesTheImageOfItsModesOneRenderer) {
  const bool vortAt[] = {true, false, true, true, false};
  std::vector<Bytes> images;
  for (bool vort : vortAt) {
    vort ? store.renderVort(noisyVort()) : store.renderMelko(noisyMelko());
    images.push_back(image());
    EXPECT_EQ(store.RenderByteCount(), test::kOnePassImageBytes);
    EXPECT_EQ(bytesOf(store.samples()),
              Bytes(images.back().begin() + kHeaderBytes, images.back().end()));
    EXPECT_EQ(bytesOf(store.shared()->bytes()), images.back());
  }

  setNumericMode(NumericMode::StartUp);
  VortRenderer vort;
  MelkoRenderer melko;
  std::vector<std::uint8_t> buffer(kRenderBufferBytes);
  for (std::size_t i = 0; i < std::size(vortAt); ++i) {
    const std::int32_t bytes =
        vortAt[i] ? vort.render(noisyVort(), buffer) : melko.render(noisyMelko(), buffer);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + bytes), images[i]) << "render " << i;
  }
}

// The failing render writes samples into the spare buffer before it stops;
// none of them may reach the image, however often the buffers have changed
// places.
TEST_F(ImageStoreTest, AFailedRenderLeavesTheLastImageAsItWas) {
  for (int i = 0; i < 3; ++i) {
    store.renderVort(noisyVort());
    const Bytes last = image();
    EXPECT_THROW(store.renderVort(failingVort()), FloatError);
    EXPECT_EQ(store.RenderByteCount(), test::kOnePassImageBytes);
    EXPECT_EQ(image(), last) << "after render " << i;
  }
}

TEST_F(ImageStoreTest, AHeldImageStaysAsItWasThroughLaterRenders) {
  store.renderVort(noisyVort());
  std::shared_ptr<const RenderedImage> held = store.shared();
  const Bytes heldBytes = bytesOf(held->bytes());
  for (int i = 0; i < 3; ++i) {
    store.renderVort(noisyVort());
    EXPECT_NE(image(), heldBytes);
    EXPECT_THROW(store.renderVort(failingVort()), FloatError);
  }
  EXPECT_EQ(bytesOf(held->bytes()), heldBytes);

  held.reset();
  const Bytes last = image();
  store.renderVort(noisyVort());
  EXPECT_NE(image(), last) << "renders go on once the image is let go";
}

}  // namespace
}  // namespace vortsg
