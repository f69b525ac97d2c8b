/*
 * Draws a sample image inside a WaveView, which gives the sample at column 0 and how many samples
 * each column spans. Every view change goes through setView, which clamps the view to the image,
 * repaints and emits viewChanged. A paint fills the background and draws the zero line and pass
 * lines under the wave. It then draws the wave from the MinMaxPyramid, as per-column extents or as
 * single-sample steps. Last come the time axis, pass marks, clipped runs and playhead on top.
 */
#include "wave/wave_canvas.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "sound/primitives.h"
#include "view/wave_figures.h"

namespace vortsg {
namespace {

constexpr QRgb kZeroLine = 0xff505058;
constexpr QRgb kAxisText = 0xffc8c8c8;
// Closer pass boundaries would merge into one band.
constexpr double kMinPassSpacing = 4;
// Pixels between time ticks at the least; tickStep rounds the seconds they span up to a 1, 2 or 5
// step.
constexpr double kMinTickSpacing = 80;
// From this many columns per sample on, each sample gets a dot.
constexpr double kDotsFromColumnsPerSample = 6;

// The smallest of 1, 2 and 5 times a power of ten seconds at least
// minSeconds.
double tickStep(double minSeconds) {
  // Example: minSeconds 0.034 has log10 -1.47, floor -2, so step is 0.01; factors 1 and 2 fall
  // short and 5 gives 0.05. An exact power such as 0.1 comes back unchanged.
  double step = std::pow(10.0, std::floor(std::log10(minSeconds)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (step * factor >= minSeconds) return step * factor;
  }
  return step * 10;
}

}  // namespace

WaveCanvas::WaveCanvas(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 120);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The width before any layout sizes the widget; resizeEvent replaces it.
  view_.columns = width();
}

void WaveCanvas::setSamples(std::span<const std::int16_t> samples) {
  pyramid_ = MinMaxPyramid(samples);
  // A new image always starts fully shown, whatever the previous zoom.
  setView(wholeImage(pyramid_.size(), width()));
}

void WaveCanvas::markRuns(std::vector<ClippedRun> runs) {
  markedRuns_ = std::move(runs);
  update();
}

void WaveCanvas::setPlayhead(std::optional<std::int64_t> sample) {
  if (sample == playhead_) return;
  playhead_ = sample;
  update();
}

void WaveCanvas::setView(const WaveView& view) {
  // Every change of view passes here, so listeners of viewChanged, such as a scroll bar, stay in
  // step.
  view_ = clampedView(view, pyramid_.size());
  update();
  emit viewChanged();
}

void WaveCanvas::setFirstSample(double firstSample) {
  WaveView view = view_;
  view.firstSample = firstSample;
  setView(view);
}

void WaveCanvas::zoom(double notches, double anchorColumn) {
  setView(zoomedView(view_, std::pow(kZoomPerNotch, notches), anchorColumn, pyramid_.size()));
}

void WaveCanvas::showWhole() { setView(wholeImage(pyramid_.size(), width())); }

int WaveCanvas::rowOf(int sample) const {
  // Example with a wave area 101 rows high: 32767 gives row 0, -32768 gives row 100, and 0 gives
  // lround(49.9992), row 50.
  return static_cast<int>(std::lround((32767.0 - sample) * (waveHeight() - 1) / 65535.0));
}

double WaveCanvas::columnOf(double sample) const {
  // Fractional: with firstSample 1000 and 4 samples per column, sample 1010 lies at column 2.5.
  return (sample - view_.firstSample) / view_.samplesPerColumn;
}

int WaveCanvas::boundaryColumn(std::int64_t sample) const {
  // Rounds down to the column that covers the sample, so sample 1010 above draws at column 2.
  return static_cast<int>(std::floor(columnOf(static_cast<double>(sample))));
}

void WaveCanvas::resizeEvent(QResizeEvent*) {
  // The whole image stays whole; a closer view keeps its zoom.
  const bool whole = view_ == wholeImage(pyramid_.size(), view_.columns);
  WaveView view = view_;
  view.columns = width();
  setView(whole ? wholeImage(pyramid_.size(), width()) : view);
}

void WaveCanvas::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  if (event->modifiers() & Qt::ShiftModifier || delta.x() != 0) {
    // A horizontal wheel, or Shift with a vertical one, scrolls by an eighth of the shown span per
    // 120-unit notch. Example: 800 columns at 10 samples each, one notch of +120 moves the first
    // sample 1000 samples earlier.
    const int notches = (delta.x() != 0 ? delta.x() : delta.y());
    setFirstSample(view_.firstSample -
                   notches / 120.0 * view_.columns * view_.samplesPerColumn / 8);
  } else {
    zoom(delta.y() / 120.0, event->position().x());
  }
  event->accept();
}

void WaveCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(kBackground));
  painter.setPen(QColor::fromRgb(kZeroLine));
  painter.drawLine(0, rowOf(0), width() - 1, rowOf(0));
  // Under the wave: the column at a boundary holds the pass's opening
  // samples, which a line over it would hide.
  drawPassLines(painter);
  // Recomputed on each paint and kept for drawnEnvelope.
  drawn_ = waveEnvelope(pyramid_, view_);
  // At one sample per column or more each column is an extent; below that each sample spans
  // several columns and is drawn as a step.
  if (view_.samplesPerColumn >= 1) {
    drawEnvelope(painter);
  } else {
    drawSteps(painter);
  }
  drawTimeAxis(painter);
  // On the axis too, where a loud sound that fills the whole height
  // cannot hide them.
  drawPassMarks(painter);
  drawMarkedRuns(painter);
  drawPlayhead(painter);
}

void WaveCanvas::drawPlayhead(QPainter& painter) {
  if (!playhead_) return;
  const int x = boundaryColumn(*playhead_);
  if (x < 0 || x >= width()) return;
  painter.setPen(QColor::fromRgb(kPlayhead));
  painter.drawLine(x, 0, x, height() - 1);
}

void WaveCanvas::drawMarkedRuns(QPainter& painter) {
  for (const ClippedRun& run : markedRuns_) {
    const double x0 = columnOf(static_cast<double>(run.first));
    const double x1 = columnOf(static_cast<double>(run.first + run.length));
    if (x1 < 0 || x0 >= width()) continue;
    // On the time axis, at least a few columns wide, so that a short run is
    // seen in a long image.
    painter.fillRect(QRectF(x0, waveHeight() + 1, std::max(x1 - x0, 3.0), 4),
                     QColor::fromRgb(kClipped));
  }
}

void WaveCanvas::drawEnvelope(QPainter& painter) {
  const QPen wave(QColor::fromRgb(kWave));
  const QPen clipped(QColor::fromRgb(kClipped));
  for (std::size_t c = 0; c < drawn_.size(); ++c) {
    const SampleExtent extent = drawn_[c];
    if (extent.empty()) continue;
    const int x = static_cast<int>(c);
    const int top = rowOf(extent.high);
    const int bottom = rowOf(extent.low);
    painter.setPen(wave);
    painter.drawLine(x, top, x, bottom);
    // Only the clipped end in red: a column reaching full scale may hold a
    // single clipped sample among thousands.
    painter.setPen(clipped);
    // The red mark runs at most kClipMark rows inward and never past the column's other end.
    if (isClipped(extent.high)) painter.drawLine(x, top, x, std::min(top + kClipMark, bottom));
    if (isClipped(extent.low)) painter.drawLine(x, std::max(bottom - kClipMark, top), x, bottom);
  }
}

void WaveCanvas::drawSteps(QPainter& painter) {
  const std::span<const std::int16_t> samples = pyramid_.samples();
  // The start is truncated and the end rounded up, so partly shown samples at either edge are
  // drawn.
  const auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(view_.firstSample));
  const auto end = std::min<std::int64_t>(
      pyramid_.size(), static_cast<std::int64_t>(
                           std::ceil(view_.firstSample + view_.columns * view_.samplesPerColumn)));
  // Dots appear once a sample spans 6 columns or more, that is at 1/6 sample per column or fewer.
  const bool dots = 1 / view_.samplesPerColumn >= kDotsFromColumnsPerSample;
  int previousRow = -1;
  for (std::int64_t i = first; i < end; ++i) {
    const std::int16_t sample = samples[static_cast<std::size_t>(i)];
    const int row = rowOf(sample);
    const int x0 = static_cast<int>(std::floor(columnOf(static_cast<double>(i))));
    // x0..x1 are the columns this sample covers, up to the one before the next sample starts.
    const int x1 = static_cast<int>(std::floor(columnOf(static_cast<double>(i + 1)))) - 1;
    painter.setPen(QColor::fromRgb(isClipped(sample) ? kClipped : kWave));
    // The vertical line at x0 joins the previous sample's row to this one; the first sample drawn
    // has none.
    if (previousRow >= 0) painter.drawLine(x0, previousRow, x0, row);
    painter.drawLine(x0, row, x1, row);
    if (dots) painter.drawRect(x0 - 1, row - 1, 2, 2);
    previousRow = row;
  }
}

std::vector<int> WaveCanvas::passColumns() const {
  std::vector<int> columns;
  // Boundaries lie every kPassSamples samples, which is kPassSamples / samplesPerColumn columns
  // apart; below 4 columns none are drawn.
  const double spacing = kPassSamples / view_.samplesPerColumn;
  if (spacing < kMinPassSpacing) return columns;
  const auto firstPass = static_cast<std::int64_t>(std::ceil(view_.firstSample / kPassSamples));
  // Starts at the first boundary at or after the first shown sample, skipping sample 0, which is
  // the image's start; stops at the image's end or the right edge.
  for (std::int64_t boundary = std::max<std::int64_t>(firstPass, 1) * kPassSamples;
       boundary < pyramid_.size(); boundary += kPassSamples) {
    const int x = boundaryColumn(boundary);
    if (x >= width()) break;
    columns.push_back(x);
  }
  return columns;
}

void WaveCanvas::drawPassLines(QPainter& painter) {
  QPen pen(QColor::fromRgb(kPassLine));
  pen.setStyle(Qt::DashLine);
  painter.setPen(pen);
  for (int x : passColumns()) painter.drawLine(x, 0, x, waveHeight() - 1);
}

void WaveCanvas::drawPassMarks(QPainter& painter) {
  const int bottom = height() - 1;
  painter.setPen(QColor::fromRgb(kPassLine));
  for (int x : passColumns()) painter.drawLine(x, bottom - kPassMark + 1, x, bottom);
}

void WaveCanvas::drawTimeAxis(QPainter& painter) {
  const int top = waveHeight();
  // Clears the band under the wave area before the ticks are drawn on it.
  painter.fillRect(0, top, width(), kAxisHeight, QColor::fromRgb(kBackground));
  painter.setPen(QColor::fromRgb(kAxisText));
  painter.drawLine(0, top, width() - 1, top);
  const double columnsPerSecond = kImageSampleRate / view_.samplesPerColumn;
  const double step = tickStep(kMinTickSpacing / columnsPerSecond);
  // Just enough decimals for the step: 0.05 has floor(log10) -2 and so 2 decimals; 2 has 0.
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
  const double firstSecond = view_.firstSample / kImageSampleRate;
  // The first tick is the first multiple of step at or after the view's start; the loop ends at
  // the right edge.
  for (auto k = static_cast<std::int64_t>(std::ceil(firstSecond / step));; ++k) {
    const double tick = static_cast<double>(k) * step;
    const double x = (tick - firstSecond) * columnsPerSecond;
    if (x >= width()) break;
    painter.drawLine(QPointF(x, top), QPointF(x, top + 4));
    const QString label = QString::number(tick, 'f', decimals) + QStringLiteral(" s");
    // A label is drawn only when it fits before the right edge; its tick is drawn regardless.
    if (x + 3 + painter.fontMetrics().horizontalAdvance(label) <= width())
      painter.drawText(QPointF(x + 3, top + kAxisHeight - 5), label);
  }
}

}  // namespace vortsg
