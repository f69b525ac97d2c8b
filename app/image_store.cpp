/*
 * Keeps two render buffers and swaps them after each successful render, so image() shows the last
 * complete result.
 */
#include "image_store.h"

#include <utility>

namespace vortsg {
namespace {

std::unique_ptr<std::uint8_t[]> renderBuffer() {
  // Left uninitialized; only bytes a render has written are read back.
  return std::make_unique_for_overwrite<std::uint8_t[]>(kRenderBufferBytes);
}

std::span<std::uint8_t> whole(const std::unique_ptr<std::uint8_t[]>& buffer) {
  return {buffer.get(), static_cast<std::size_t>(kRenderBufferBytes)};
}

}  // namespace

ImageStore::ImageStore() : image_(renderBuffer()), spare_(renderBuffer()) {}

void ImageStore::renderVort(const TVORTStruct& record) {
  // If render throws, keep is never reached and the previous image stays.
  keep(vort_.render(record, whole(spare_)));
}

void ImageStore::renderMelko(const TMELKOStruct& record) {
  keep(melko_.render(record, whole(spare_)));
}

void ImageStore::keep(std::int32_t byteCount) {
  std::swap(image_, spare_);
  renderByteCount_ = byteCount;
}

std::span<const std::uint8_t> ImageStore::image() const {
  return {image_.get(), static_cast<std::size_t>(renderByteCount_)};
}

std::span<const std::uint8_t> ImageStore::samples() const {
  // Before any render the span is empty, so no header offset is applied.
  return image().subspan(renderByteCount_ == 0 ? 0 : kHeaderBytes);
}

}  // namespace vortsg
