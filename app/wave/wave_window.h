#pragma once
// The wave window: the last complete image drawn as a wave, with a scroll
// bar and a line of its figures. Hidden at start; its toggle action shows
// and hides it.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "view/wave_figures.h"

class QAction;
class QLabel;
class QScrollBar;
class QTimer;

namespace vortsg {

class RenderedImage;
class TForm1;
class WaveCanvas;

class WaveWindow : public QWidget {
  Q_OBJECT

 public:
  explicit WaveWindow(QWidget* parent = nullptr);

  // Shows each image the main window's Generate completes, and follows its
  // sound as the audio output plays it.
  void follow(const TForm1* form);
  // The samples must stay unchanged until the next call.
  void showImage(std::span<const std::int16_t> samples);

  // The samples of the current sound played so far; nothing when no sound
  // plays. follow() sets it to the main window's player.
  std::function<std::optional<std::int64_t>()> playedSamples;
  // Moves the playhead with the sound until it stops.
  void followPlayback();
  void updatePlayhead();
  bool followingPlayback() const;

  // Shows the window in front, or hides it when it is shown.
  void toggle();
  // "Wave", checked while the window is shown; Ctrl+Shift+W wherever the
  // action is added.
  QAction* toggleAction() const { return toggleAction_; }

  WaveCanvas* canvas() const { return canvas_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  QLabel* figuresLine() const { return figuresLine_; }
  const WaveFigures& figures() const { return figures_; }

  static QString figuresText(const WaveFigures& figures);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updateScrollBar();

  WaveCanvas* canvas_;
  QScrollBar* scrollBar_;
  QLabel* figuresLine_;
  QAction* toggleAction_;
  QTimer* playheadTimer_;
  WaveFigures figures_;
  // The image shown, held so that it outlives any render that follows.
  std::shared_ptr<const RenderedImage> image_;
};

}  // namespace vortsg
