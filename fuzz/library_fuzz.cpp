// Arbitrary bytes and call sequences through the C interface: every call
// must return a status (never crash, abort or throw), and what it reports
// must hold together. The input is a list of calls; each takes an opcode
// byte and the arguments it needs from the bytes after it; a render's patch
// is the rest of the input up to a length byte. To keep the fuzzer fast,
// renders are capped at two passes and an input draws or mutates once.
#include <vortsg/vortsg.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | byte();
    return v;
  }
  // A patch of the length the next byte gives (0: 123 bytes, 1: 103), with
  // its loop count capped.
  std::vector<unsigned char> patch() {
    const std::uint8_t n = byte();
    const std::size_t size = n == 0 ? 123 : n == 1 ? 103 : n;
    std::vector<unsigned char> p(size);
    for (auto& b : p) b = byte();
    if (size == 123) p[33] &= 1;
    if (size >= 103 && size != 123) p[29] &= 1;
    return p;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  vortsg_engine* engine = vortsg_engine_new();
  check(engine != nullptr);
  std::vector<unsigned char> wav;
  std::vector<std::int16_t> samples;
  int calls = 0;
  bool drew = false;
  while (!in.empty() && calls++ < 16) {
    const std::uint8_t op = in.byte();
    switch (op % 7) {
      case 0: {
        const auto p = in.patch();
        const std::size_t needed = vortsg_wav_size(p.data(), p.size());
        // Sometimes a byte short.
        wav.assign(needed - (needed > 0 && (op & 8) ? 1 : 0), 0);
        std::size_t written = 99;
        const int status = vortsg_render_wav(engine, p.data(), p.size(), wav.data(), wav.size(),
                                             (op & 16) ? nullptr : &written);
        if (status == VORTSG_OK) check(written == needed);
        if (status != VORTSG_OK && !(op & 16)) check(written == 0);
        if (status != VORTSG_OK) check(vortsg_engine_error(engine)[0] != '\0');
        break;
      }
      case 1: {
        const auto p = in.patch();
        vortsg_render_begin(engine, (op & 8) ? nullptr : p.data(), p.size());
        break;
      }
      case 2: {
        const std::size_t capacity = in.byte() * 97u;
        samples.resize(capacity);
        std::size_t count = 99;
        const int status = vortsg_render_next(engine, samples.data(), capacity, &count);
        check(count <= capacity);
        if (status != VORTSG_OK) check(count == 0);
        break;
      }
      case 3:
        vortsg_engine_reset(engine);
        break;
      case 4: {
        if (std::exchange(drew, true)) break;
        unsigned char patch[123];
        std::size_t got = 0;
        const std::size_t c = in.byte() % vortsg_category_count();
        const int status = vortsg_random_patch(vortsg_category_name(c), in.byte() % 3, in.u64(),
                                               patch, sizeof patch, &got);
        check(status != VORTSG_OK || got == 123 || got == 103);
        break;
      }
      case 5: {
        if (std::exchange(drew, true)) break;
        const auto p = in.patch();
        unsigned char out[123];
        std::size_t got = 0;
        const int status = vortsg_mutate_patch(p.data(), p.size(), in.u64(), out, sizeof out, &got);
        check(status != VORTSG_OK || got == (p.size() == 123 ? 123u : 103u));
        break;
      }
      default:
        check(vortsg_status_text(in.byte() - 2) != nullptr);
        break;
    }
  }
  vortsg_engine_free(engine);
  return 0;
}
