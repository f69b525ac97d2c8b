#include "sound/image_store.h"

#include <utility>

namespace vortsg {

RenderedImage::RenderedImage()
    // Left uninitialised (make_unique_for_overwrite, which not every standard
    // library has yet): see buffer_.
    : buffer_(new std::uint8_t[kRenderBufferBytes]) {}

std::span<const std::uint8_t> RenderedImage::bytes() const {
  return {buffer_.get(), static_cast<std::size_t>(byteCount_)};
}

std::span<const std::uint8_t> RenderedImage::samples() const {
  return bytes().subspan(byteCount_ == 0 ? 0 : kHeaderBytes);
}

ImageStore::ImageStore()
    : image_(std::make_shared<RenderedImage>()), spare_(std::make_shared<RenderedImage>()) {}

void ImageStore::renderVort(const TVORTStruct& record) {
  keep(vort_.render(record, spareBuffer()));
}

void ImageStore::renderMelko(const TMELKOStruct& record) {
  keep(melko_.render(record, spareBuffer()));
}

// The spare is an earlier image; while someone still holds it, the render
// goes into a new buffer instead.
std::span<std::uint8_t> ImageStore::spareBuffer() {
  if (spare_.use_count() > 1) spare_ = std::make_shared<RenderedImage>();
  return {spare_->buffer_.get(), static_cast<std::size_t>(kRenderBufferBytes)};
}

void ImageStore::keep(std::int32_t byteCount) {
  spare_->byteCount_ = byteCount;
  std::swap(image_, spare_);
}

}  // namespace vortsg
