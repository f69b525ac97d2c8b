#pragma once
// The rendered sound: one renderer of each mode for the life of the process
// (the window and vortsg-render alike), so that their noise runs on from
// render to render, and the last complete WAV image with its byte count.
#include <cstdint>
#include <memory>
#include <span>

#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace vortsg {

// A render buffer and the WAV image that a complete render left in it.
class RenderedImage {
 public:
  RenderedImage();

  // Header and samples, byteCount bytes; empty before the first render.
  std::span<const std::uint8_t> bytes() const;
  // The 16-bit samples, without the header.
  std::span<const std::uint8_t> samples() const;

 private:
  friend class ImageStore;
  // The renderers write every byte of the image they return and nothing
  // reads past byteCount, so the buffer is never cleared; pages the renders
  // never reach are never touched.
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::int32_t byteCount_ = 0;
};

class ImageStore {
 public:
  ImageStore();

  // Each render writes into a second buffer, which becomes the image only
  // when the render completes: a failed render (FloatError) leaves the last
  // image and its byte count as they were.
  void renderVort(const TVORTStruct& record);
  void renderMelko(const TMELKOStruct& record);

  // The byte count of the last complete image; 0 before the first render.
  std::int32_t RenderByteCount() const { return image_->byteCount_; }
  // The last complete image: header and samples, RenderByteCount bytes.
  std::span<const std::uint8_t> image() const { return image_->bytes(); }
  // Its 16-bit samples, without the header.
  std::span<const std::uint8_t> samples() const { return image_->samples(); }
  // The last complete image, unchanged for as long as anyone holds it
  // (the player while it plays), however many renders follow.
  std::shared_ptr<const RenderedImage> shared() const { return image_; }

 private:
  std::span<std::uint8_t> spareBuffer();
  void keep(std::int32_t byteCount);

  VortRenderer vort_;
  MelkoRenderer melko_;
  std::shared_ptr<RenderedImage> image_;
  std::shared_ptr<RenderedImage> spare_;
};

}  // namespace vortsg
