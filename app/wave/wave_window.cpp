/*
 * Stacks a WaveCanvas, a scroll bar and a figures line, keeping the scroll bar and the canvas's
 * view in step through viewChanged and valueChanged. follow() ties it to the main window: each
 * imageChanged keeps a shared reference to the new image, measures and shows its samples, and
 * restarts the playhead timer. The timer polls playedSamples about every 33 ms and stops itself
 * once that reports nothing. The toggle action's check mark follows the window's show and hide
 * events.
 */
#include "wave/wave_window.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "audio/player.h"
#include "main_window/main_window.h"
#include "sound/image_store.h"
#include "view/min_max_pyramid.h"
#include "wave/wave_canvas.h"

namespace vortsg {
namespace {

// About 30 moves a second.
constexpr int kPlayheadInterval = 33;

QString decibels(double dbfs) {
  if (std::isinf(dbfs)) return QStringLiteral("-inf dBFS");
  // 32767 is -0.0003 dBFS: shown as 0.00, not -0.00.
  const double hundredths = std::round(dbfs * 100);
  return QString::number(hundredths == 0 ? 0.0 : hundredths / 100, 'f', 2) +
         QStringLiteral(" dBFS");
}

QString counted(std::int64_t n, const char* one, const char* many) {
  // Only exactly 1 takes the singular: "1 run", "0 runs", "2 runs".
  return QString::number(n) + u' ' + QLatin1StringView(n == 1 ? one : many);
}

QString seconds(double s) { return QString::number(s, 'f', 3) + QStringLiteral(" s"); }

}  // namespace

WaveWindow::WaveWindow(QWidget* parent)
    : QWidget(parent),
      canvas_(new WaveCanvas(this)),
      scrollBar_(new QScrollBar(Qt::Horizontal, this)),
      figuresLine_(new QLabel(this)),
      toggleAction_(new QAction(QStringLiteral("Wave"), this)),
      playheadTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("WaveWindow"));
  setWindowTitle(QStringLiteral("Wave"));
  resize(900, 300);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(canvas_, 1);
  layout->addWidget(scrollBar_);
  layout->addWidget(figuresLine_);
  figuresLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Fills the line from figures_ before any image is shown.
  figuresLine_->setText(figuresText(figures_));

  toggleAction_->setCheckable(true);
  toggleAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
  // Added here so that its shortcut also works while this window is active.
  addAction(toggleAction_);
  connect(toggleAction_, &QAction::triggered, this, &WaveWindow::toggle);

  playheadTimer_->setInterval(kPlayheadInterval);
  connect(playheadTimer_, &QTimer::timeout, this, &WaveWindow::updatePlayhead);

  connect(canvas_, &WaveCanvas::viewChanged, this, &WaveWindow::updateScrollBar);
  connect(scrollBar_, &QScrollBar::valueChanged, canvas_,
          [this](int value) { canvas_->setFirstSample(value); });
  updateScrollBar();
}

void WaveWindow::follow(const TForm1* form) {
  connect(form, &TForm1::imageChanged, this, [this, form] {
    // Keeps the image first, so the samples passed on stay valid while they are shown.
    image_ = form->images().shared();
    showImage(samplesOfBytes(image_->samples()));
    // Restarts the timer for each image; if nothing plays, the first update stops it again.
    followPlayback();
  });
  // Captures the form pointer, so the form has to outlive every call of playedSamples.
  playedSamples = [form] { return form->player()->playedSamples(); };
}

void WaveWindow::followPlayback() {
  playheadTimer_->start();
  // Updates at once, so the playhead does not wait for the first timeout.
  updatePlayhead();
}

void WaveWindow::updatePlayhead() {
  // Without follow(), playedSamples is empty: the playhead is cleared and the timer stops.
  const std::optional<std::int64_t> played = playedSamples ? playedSamples() : std::nullopt;
  canvas_->setPlayhead(played);
  if (!played) playheadTimer_->stop();
}

bool WaveWindow::followingPlayback() const { return playheadTimer_->isActive(); }

void WaveWindow::showImage(std::span<const std::int16_t> samples) {
  figures_ = measureWave(samples);
  figuresLine_->setText(figuresText(figures_));
  canvas_->setSamples(samples);
  canvas_->markRuns(figures_.longestClippedRuns);
}

void WaveWindow::toggle() {
  if (isVisible()) {
    hide();
  } else {
    show();
    raise();
    activateWindow();
  }
}

void WaveWindow::showEvent(QShowEvent*) { toggleAction_->setChecked(true); }
void WaveWindow::hideEvent(QHideEvent*) { toggleAction_->setChecked(false); }

void WaveWindow::updateScrollBar() {
  const WaveView& view = canvas_->view();
  const double shown = view.samplesPerColumn * view.columns;
  // Blocks valueChanged so that setting the value does not move the canvas again and round its
  // view to whole samples.
  const QSignalBlocker blocker(scrollBar_);
  // In whole samples; the page is what the view shows, so that range and
  // page together cover the image.
  const auto last = static_cast<int>(std::max(0L, std::lround(canvas_->sampleCount() - shown)));
  scrollBar_->setRange(0, last);
  scrollBar_->setPageStep(std::max(1, static_cast<int>(canvas_->sampleCount()) - last));
  scrollBar_->setSingleStep(std::max(1, static_cast<int>(shown / 10)));
  scrollBar_->setValue(static_cast<int>(std::lround(view.firstSample)));
}

QString WaveWindow::figuresText(const WaveFigures& figures) {
  if (figures.samples == 0) return QStringLiteral("No sound generated yet");
  QString clipped = counted(figures.clippedSamples, "sample", "samples");
  if (figures.clippedSamples != 0) {
    // Relies on longestClippedRuns holding a run whenever clippedSamples is not zero.
    const ClippedRun& longest = figures.longestClippedRuns.front();
    clipped += QStringLiteral(" in %1, longest %2 at %3")
                   .arg(counted(figures.clippedRunCount, "run", "runs"))
                   .arg(longest.length)
                   .arg(seconds(static_cast<double>(longest.first) / kImageSampleRate));
  }
  return QStringLiteral("Length: %1 (%2 samples)    Peak: %3    Clipped: %4    RMS: %5")
      .arg(seconds(figures.seconds))
      .arg(figures.samples)
      .arg(decibels(figures.peakDbfs))
      .arg(clipped)
      .arg(decibels(figures.rmsDbfs));
}

}  // namespace vortsg
