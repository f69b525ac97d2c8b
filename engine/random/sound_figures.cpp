/*
 * Derives figures of a rendered sound from its WAV image: length, peak, clipped count, when it
 * stops being audible and whether it ends abruptly, then, for sounds above -60 dB, the loudest 50
 * ms, how long it stays within 30 dB, and a spectral centroid, its trend and a pitch clarity over
 * its first event. levelsAndEnd does the first part for both entry points and hands back a copy
 * without content below 20 Hz that the later measures mostly use. One Fft class with precomputed
 * twiddle tables serves the high-pass, the frame spectra and the autocorrelations behind clarity.
 */
#include "random/sound_figures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <vector>

#include "sound/image_format.h"
#include "sound/primitives.h"

namespace vortsg {
namespace {

using Complex = std::complex<double>;
constexpr double kRate = kImageSampleRate;

// Zero or negative gives -999, so silence still compares below any real level.
double db(double v) { return v > 0 ? 20 * std::log10(v) : -999.0; }

// Radix-2 transforms of one size (a power of two), in place. The twiddle
// factors of each stage lie side by side (stage len at len/2 .. len - 1) and
// the butterflies work in plain real arithmetic: about three times as fast
// as complex multiplication with factors from a recurrence.
class Fft {
 public:
  explicit Fft(std::size_t n) : n_(n), cos_(n), sin_(n) {
    // Entries n/2 .. n-1 hold the factors of the largest stage, exp(-2πik/n).
    for (std::size_t k = 0; k < n / 2; ++k) {
      const double angle = -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
      cos_[n / 2 + k] = std::cos(angle);
      sin_[n / 2 + k] = std::sin(angle);
    }
    // Each smaller stage takes every other entry of the next larger one. For n = 8, entries 4..7
    // hold angles 0, -π/4, -π/2, -3π/4, entries 2..3 hold 0 and -π/2, and entry 1 holds 0; entry 0
    // is never read.
    for (std::size_t half = n / 4; half >= 1; half /= 2)
      for (std::size_t k = 0; k < half; ++k) {
        cos_[half + k] = cos_[2 * half + 2 * k];
        sin_[half + k] = sin_[2 * half + 2 * k];
      }
  }
  void forward(std::vector<Complex>& a) const { run(a, 1.0); }
  // Without the 1/n.
  void inverse(std::vector<Complex>& a) const { run(a, -1.0); }

 private:
  void run(std::vector<Complex>& a, double sign) const {
    // Bit-reversal permutation: j runs as i counted with its bits reversed, and swapping only when
    // i < j moves each pair once.
    for (std::size_t i = 1, j = 0; i < n_; ++i) {
      std::size_t bit = n_ >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    // A complex number is an array of its real and imaginary parts.
    double* x = reinterpret_cast<double*>(a.data());
    for (std::size_t half = 1; half < n_; half *= 2) {
      // Stage half reads the factors stored at half .. 2*half - 1.
      const double* wr = &cos_[half];
      const double* wi = &sin_[half];
      for (std::size_t i = 0; i < n_; i += 2 * half)
        for (std::size_t k = 0; k < half; ++k) {
          double* u = x + 2 * (i + k);
          double* v = u + 2 * half;
          // The sign turns the factors into their conjugates for the inverse.
          const double w = sign * wi[k];
          const double vr = v[0] * wr[k] - v[1] * w;
          const double vi = v[0] * w + v[1] * wr[k];
          // Butterfly u ± w·v; u is updated last because v's new value needs the old u.
          v[0] = u[0] - vr;
          v[1] = u[1] - vi;
          u[0] += vr;
          u[1] += vi;
        }
    }
  }

  std::size_t n_;
  std::vector<double> cos_, sin_;
};

// Gives 1 for n of 0 or 1, and 1024 for 1000.
std::size_t powerOfTwoAtLeast(std::size_t n) {
  std::size_t m = 1;
  while (m < n) m <<= 1;
  return m;
}

// Zero phase: the spectrum below 20 Hz taken out, with a raised-cosine ramp
// from 10 Hz.
std::vector<double> withoutBelow20Hz(const std::vector<double>& x) {
  const std::size_t n = x.size();
  // Padding to at least twice the length gives the filtered signal zeros to spread into past its
  // end instead of wrapping straight onto its start.
  const std::size_t m = powerOfTwoAtLeast(2 * n);
  std::vector<Complex> a(m);
  for (std::size_t i = 0; i < n; ++i) a[i] = x[i];
  const Fft fft(m);
  fft.forward(a);
  constexpr double kCut = 20.0;
  // Bin k and its mirror m - k get the same real gain, so the result stays real and unshifted; DC
  // and bin m/2 have no mirror. The gain is 0 up to 10 Hz and 1 from 20 Hz, with 0.5 at 15 Hz.
  for (std::size_t k = 0; k <= m / 2; ++k) {
    const double f = static_cast<double>(k) * kRate / static_cast<double>(m);
    const double ramp = std::clamp((f - kCut / 2) / (kCut / 2), 0.0, 1.0);
    const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * ramp);
    a[k] *= gain;
    if (k > 0 && k < m / 2) a[m - k] *= gain;
  }
  fft.inverse(a);
  std::vector<double> y(n);
  // Divides by m because inverse leaves the transform unscaled.
  for (std::size_t i = 0; i < n; ++i) y[i] = a[i].real() / static_cast<double>(m);
  return y;
}

double rms(const std::vector<double>& x, std::size_t from, std::size_t to) {
  // An empty range gives 0.
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Normalised square difference of a frame: the height of its first clear
// peak between 4000 Hz and 62 Hz.
double clarityOf(std::vector<double> frame, const Fft& fft) {
  const std::size_t n = frame.size();
  // Removing the mean keeps an offset from reading as correlation at every lag.
  const double mean = std::accumulate(frame.begin(), frame.end(), 0.0) / static_cast<double>(n);
  for (double& s : frame) s -= mean;
  // Zero-padding to 2n makes the inverse of the power spectrum a linear, not circular,
  // autocorrelation; fft must be of size 2n.
  std::vector<Complex> a(2 * n);
  for (std::size_t i = 0; i < n; ++i) a[i] = frame[i];
  fft.forward(a);
  for (Complex& c : a) c = std::norm(c);
  fft.inverse(a);
  // The lags of 4000 Hz and 62 Hz: at 32000 samples a second, 8 and 516 samples.
  const auto minLag = static_cast<std::size_t>(kRate / 4000);
  const auto maxLag = static_cast<std::size_t>(kRate / 62);
  std::vector<double> cumulative(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) cumulative[i + 1] = cumulative[i] + frame[i] * frame[i];
  std::vector<double> nsdf(maxLag, 0.0);
  for (std::size_t tau = 0; tau < maxLag; ++tau) {
    // m is the energy of the two overlapping parts at lag tau, read from the running sums;
    // dividing gives values from -1 to 1, with 1 for a perfect repeat.
    const double m = cumulative[n - tau] + (cumulative[n] - cumulative[tau]);
    nsdf[tau] = m > 0 ? 2 * (a[tau].real() / static_cast<double>(2 * n)) / m : 0.0;
  }
  // The search starts where the function first dips below zero, past the peak at lag 0; a frame
  // that never dips before maxLag has clarity 0.
  std::size_t start = 0;
  for (std::size_t tau = 1; tau < maxLag; ++tau)
    if (nsdf[tau] < 0) {
      start = tau;
      break;
    }
  if (start == 0) return 0;
  start = std::max(start, minLag);
  if (start >= maxLag) return 0;
  const double top =
      *std::max_element(nsdf.begin() + static_cast<std::ptrdiff_t>(start), nsdf.end());
  if (top <= 0) return 0;
  // The first local maximum within 90% of the highest wins, so multiples of the period do not beat
  // the period itself; without one the highest is used.
  for (std::size_t i = start + 1; i + 1 < maxLag; ++i)
    if (nsdf[i] >= 0.9 * top && nsdf[i] >= nsdf[i - 1] && nsdf[i] >= nsdf[i + 1]) return nsdf[i];
  return top;
}

// Truncates: at 32000 samples a second, 10 ms gives 320.
std::size_t samplesIn(double ms) { return static_cast<std::size_t>(ms * kRate / 1000); }

// The samples of the image, and the figures of its levels and its end;
// xa left empty when the image is silent.
std::vector<double> levelsAndEnd(std::span<const std::uint8_t> image, SoundFigures& f,
                                 std::vector<double>& xa) {
  std::vector<double> x;
  for (std::size_t at = kHeaderBytes; at + 1 < image.size(); at += 2)
    x.push_back(static_cast<std::int16_t>(image[at] | image[at + 1] << 8));
  const std::size_t n = x.size();
  f.lengthS = static_cast<double>(n) / kRate;
  // An empty image returns with only the length set.
  if (n == 0) return x;
  double peak = 0;
  for (double s : x) {
    peak = std::max(peak, std::fabs(s));
    // Counts samples at either end of the 16-bit range.
    f.clipped += s >= 32767 || s <= -32768;
  }
  f.peakDb = db(peak / kFullScale);
  // 60 dB below full scale, 1/1000 in amplitude; a sound peaking no higher counts as silent and
  // gets no further figures.
  const double threshold = kFullScale * std::pow(10.0, -60.0 / 20);
  f.silent = peak <= threshold;
  if (f.silent) return x;

  // The high-passed copy keeps a slow drift of the offset from counting as sound.
  xa = withoutBelow20Hz(x);
  for (std::size_t i = n; i-- > 0;)
    if (std::fabs(xa[i]) > threshold) {
      // The time just after the last high-passed sample above the threshold.
      f.audibleS = static_cast<double>(i + 1) / kRate;
      break;
    }
  if (n >= samplesIn(55)) {
    const double end5 = db(rms(xa, n - samplesIn(5), n) / kFullScale);
    // Compares the last 5 ms with the 5 ms starting 55 ms before the end. The end is abrupt when
    // it is still above -50 dB and less than 6 dB quieter, so -30 dB after -20 dB is not abrupt.
    const double pre5 = db(rms(xa, n - samplesIn(55), n - samplesIn(50)) / kFullScale);
    f.abruptEnd = end5 > -50 && end5 - pre5 > -6;
  }
  return x;
}

}  // namespace

bool endsBeforeItsEnd(std::span<const std::uint8_t> image) {
  SoundFigures f;
  std::vector<double> xa;
  // Only the level and end figures are needed, so the spectral work of figuresOf is skipped.
  levelsAndEnd(image, f, xa);
  return f.endsBeforeItsEnd();
}

SoundFigures figuresOf(std::span<const std::uint8_t> image) {
  SoundFigures f;
  std::vector<double> xa;
  const std::vector<double> x = levelsAndEnd(image, f, xa);
  // Silent or empty images keep only what levelsAndEnd set.
  if (xa.empty()) return f;
  const std::size_t n = x.size();
  const auto ms = samplesIn;

  // Loudness of 10 ms windows, and how long the sound stays within 30 dB.
  const std::size_t w10 = ms(10);
  // Only whole 10 ms blocks are used. A sound under 10 ms has none, so e10max stays 0 and t30S
  // comes out as one block.
  std::vector<double> e10(n / w10);
  for (std::size_t k = 0; k < e10.size(); ++k) {
    const double r = rms(xa, k * w10, (k + 1) * w10);
    e10[k] = r * r;
  }
  const auto loudest = std::max_element(e10.begin(), e10.end());
  const double e10max = e10.empty() ? 0 : *loudest;
  std::size_t lastLoud = 0;
  for (std::size_t k = 0; k < e10.size(); ++k)
    if (e10[k] >= e10max * std::pow(10.0, -3.0)) lastLoud = k;
  f.t30S = static_cast<double>((lastLoud + 1) * w10) / kRate;
  // The first event: until the level first drops 24 dB below the loudest.
  double eventEndS = f.t30S;
  // From the loudest block on, the event ends at the start of the first block 24 dB below it, but
  // never after t30S.
  for (auto k = loudest; k != e10.end(); ++k)
    if (*k < e10max * std::pow(10.0, -2.4)) {
      eventEndS = std::min(f.t30S, static_cast<double>((k - e10.begin()) * w10) / kRate);
      break;
    }

  // The loudest 50 ms, as they are.
  {
    // Uses the raw samples, offset included, and the whole sound when it is shorter than 50 ms.
    const std::size_t w = ms(50), hop = ms(10);
    std::vector<double> c2(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) c2[i + 1] = c2[i] + x[i] * x[i];
    double best = 0;
    if (n >= w) {
      for (std::size_t i = 0; i + w <= n; i += hop)
        best = std::max(best, (c2[i + w] - c2[i]) / static_cast<double>(w));
    } else {
      best = c2[n] / static_cast<double>(n);
    }
    f.loudest50msDb = db(std::sqrt(best) / kFullScale);
  }

  // Frames of 1024 samples every 256: energy, centroid, clarity.
  constexpr std::size_t kN = 1024, kHop = 256;
  // A sound shorter than a frame still gets one frame, padded with zeros.
  const std::size_t frames = n >= kN ? 1 + (n - kN) / kHop : 1;
  std::vector<double> window(kN);
  // Symmetric Hann window.
  for (std::size_t i = 0; i < kN; ++i)
    window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / (kN - 1));
  std::vector<double> energy(frames), centroid(frames);
  const Fft frameFft(kN), clarityFft(2 * kN);
  const auto frameAt = [&](std::size_t i) {
    std::vector<double> fr(kN, 0.0);
    for (std::size_t j = 0; j < kN && i * kHop + j < n; ++j) fr[j] = xa[i * kHop + j] / kFullScale;
    return fr;
  };
  for (std::size_t i = 0; i < frames; ++i) {
    const std::vector<double> fr = frameAt(i);
    std::vector<Complex> a(kN);
    for (std::size_t j = 0; j < kN; ++j) a[j] = fr[j] * window[j];
    frameFft.forward(a);
    double e = 0, s = 0, fs = 0;
    // Only bins up to the Nyquist bin count; the centroid weights each bin's frequency by its
    // magnitude.
    for (std::size_t k = 0; k <= kN / 2; ++k) {
      const double mag = std::sqrt(std::norm(a[k]));
      e += mag * mag;
      s += mag;
      fs += mag * static_cast<double>(k) * kRate / kN;
    }
    energy[i] = e;
    centroid[i] = s > 0 ? fs / s : 0.0;
  }
  const double emax = *std::max_element(energy.begin(), energy.end());
  std::size_t b0 = 0;
  while (energy[b0] < emax * 1e-4) ++b0;
  // The frame whose centre, i·kHop + kN/2, lies nearest the event's end: at 32000 samples a
  // second, 0.2 s gives (6400 - 512) / 256 = 23. It is then clamped to the frames and kept no
  // earlier than b0.
  const double last = std::nearbyint((eventEndS * kRate - kN / 2.0) / kHop);
  const std::size_t b1 = std::max(
      b0, static_cast<std::size_t>(std::clamp(last, 0.0, static_cast<double>(frames - 1))));
  const std::size_t count = b1 - b0 + 1;
  // Thirds as numpy's array_split makes them: the first ones a frame longer.
  const auto third = [&](int t) {
    // Under three frames every third is the whole range, so the trend comes out 0.
    if (count < 3) return std::pair{b0, b1 + 1};
    // With 10 frames, base 3 and extra 1 give thirds of 4, 3 and 3 frames.
    const std::size_t base = count / 3, extra = count % 3;
    std::size_t begin = b0;
    for (int k = 0; k < t; ++k) begin += base + (static_cast<std::size_t>(k) < extra);
    return std::pair{begin, begin + base + (static_cast<std::size_t>(t) < extra)};
  };
  const auto weightedCentroid = [&](std::size_t from, std::size_t to) {
    double ce = 0, e = 0;
    for (std::size_t i = from; i < to; ++i) {
      ce += centroid[i] * energy[i];
      e += energy[i];
    }
    return e > 0 ? ce / e : 0.0;
  };
  const auto [s0, s1] = third(0);
  const auto [t0, t1] = third(2);
  const double first = weightedCentroid(s0, s1), lastThird = weightedCentroid(t0, t1);
  f.centroidHz = weightedCentroid(b0, b1 + 1);
  // Octaves from the first third to the last: 1000 Hz falling to 500 Hz gives -1.
  f.centroidTrendOctaves = first > 0 && lastThird > 0 ? std::log2(lastThird / first) : 0.0;

  // The energy-weighted median clarity over the sound.
  std::vector<std::pair<double, double>> clarities;  // clarity, energy
  for (std::size_t i = b0; i <= b1; ++i)
    clarities.emplace_back(clarityOf(frameAt(i), clarityFft), energy[i]);
  // Sorting by clarity and taking the first whose running energy reaches half the total gives the
  // energy-weighted median; with all energy 0, the lowest clarity is taken.
  std::stable_sort(clarities.begin(), clarities.end());
  double total = 0;
  for (const auto& c : clarities) total += c.second;
  double running = 0;
  for (const auto& c : clarities) {
    running += c.second;
    if (running >= total / 2) {
      f.clarity = c.first;
      break;
    }
  }
  return f;
}

}  // namespace vortsg
