#pragma once
// The drawing of an image's samples: the min/max envelope of each pixel
// column, or the samples themselves as steps when zoomed in past one sample
// per column, over a time axis in seconds with the pass boundaries marked.
// The longest clipped runs are marked on the axis. The wheel zooms about
// the pointer; Shift+wheel scrolls.
#include <QWidget>
#include <optional>
#include <span>
#include <vector>

#include "view/min_max_pyramid.h"
#include "view/wave_figures.h"
#include "view/wave_view.h"

namespace vortsg {

class WaveCanvas : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAxisHeight = 20;
  // Each wheel notch zooms by this factor.
  static constexpr double kZoomPerNotch = 1.25;
  static constexpr QRgb kBackground = 0xff18181c;
  static constexpr QRgb kWave = 0xff5ac878;
  static constexpr QRgb kClipped = 0xffeb3c32;
  // Rows of red at the end of a column that reaches full scale.
  static constexpr int kClipMark = 3;
  // A pass boundary: a dashed line under the wave, and a mark of this many
  // rows at the bottom of the time axis.
  static constexpr QRgb kPassLine = 0xffb49a3c;
  static constexpr int kPassMark = 4;
  static constexpr QRgb kPlayhead = 0xffffffff;

  explicit WaveCanvas(QWidget* parent = nullptr);

  // The samples must stay unchanged until the next call. Shows the whole
  // image.
  void setSamples(std::span<const std::int16_t> samples);
  std::int64_t sampleCount() const { return pyramid_.size(); }
  // Runs marked on the time axis, as the longest of the image.
  void markRuns(std::vector<ClippedRun> runs);

  // The sample the audio output plays, drawn as a line; nothing when no
  // sound plays.
  void setPlayhead(std::optional<std::int64_t> sample);
  std::optional<std::int64_t> playhead() const { return playhead_; }

  const WaveView& view() const { return view_; }
  void setFirstSample(double firstSample);
  // notches > 0 zooms in about the column.
  void zoom(double notches, double anchorColumn);
  void showWhole();

  // The envelope the last paint drew, one extent per column.
  const std::vector<SampleExtent>& drawnEnvelope() const { return drawn_; }
  // The row of a sample value: +32767 at the top of the wave area, -32768
  // at its bottom.
  int rowOf(int sample) const;
  // The column of the line drawn at a sample (a pass boundary, the
  // playhead).
  int boundaryColumn(std::int64_t sample) const;

 signals:
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void setView(const WaveView& view);
  int waveHeight() const { return std::max(height() - kAxisHeight, 1); }
  double columnOf(double sample) const;
  void drawEnvelope(class QPainter& painter);
  void drawSteps(QPainter& painter);
  // The columns of the pass boundaries in view; none when they would be so
  // close that they cover the wave.
  std::vector<int> passColumns() const;
  void drawPassLines(QPainter& painter);
  void drawPassMarks(QPainter& painter);
  void drawTimeAxis(QPainter& painter);
  void drawMarkedRuns(QPainter& painter);
  void drawPlayhead(QPainter& painter);

  MinMaxPyramid pyramid_;
  WaveView view_;
  std::vector<SampleExtent> drawn_;
  std::vector<ClippedRun> markedRuns_;
  std::optional<std::int64_t> playhead_;
};

}  // namespace vortsg
