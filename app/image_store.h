#pragma once
// The rendered sound: one renderer of each mode for the program's life, so
// that their noise runs on from render to render, and the last complete WAV
// image with its byte count.
#include <cstdint>
#include <memory>
#include <span>

#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace vortsg {

class ImageStore {
 public:
  ImageStore();

  // Each render writes into a second buffer, which becomes the image only
  // when the render completes: a failed render (FloatError) leaves the last
  // image and its byte count as they were.
  void renderVort(const TVORTStruct& record);
  void renderMelko(const TMELKOStruct& record);

  // The byte count of the last complete image; 0 before the first render.
  std::int32_t RenderByteCount() const { return renderByteCount_; }
  // The last complete image: header and samples, RenderByteCount bytes.
  std::span<const std::uint8_t> image() const;
  // Its 16-bit samples, without the header.
  std::span<const std::uint8_t> samples() const;

 private:
  void keep(std::int32_t byteCount);

  VortRenderer vort_;
  MelkoRenderer melko_;
  // The renderers write every byte of the image they return and nothing
  // reads past RenderByteCount, so neither buffer is ever cleared; pages
  // the renders never reach are never touched.
  std::unique_ptr<std::uint8_t[]> image_;
  std::unique_ptr<std::uint8_t[]> spare_;
  std::int32_t renderByteCount_ = 0;
};

}  // namespace vortsg
