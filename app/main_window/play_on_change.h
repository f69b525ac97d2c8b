#pragma once
// Play on change: once the parameters have been quiet for a short while
// after a change, the sound is generated again, as Z would.
#include <QObject>
#include <QTimer>

namespace vortsg {

class PlayOnChange : public QObject {
  Q_OBJECT

 public:
  // Long enough that a slider drag re-renders a few times a second, not at
  // every pixel.
  static constexpr int kQuietMilliseconds = 150;

  explicit PlayOnChange(QObject* parent);

  bool isOn() const { return on_; }
  void setOn(bool on);
  // A parameter changed: generate once it has been quiet for a while.
  void changed();
  // The changed state has just been played: no render is waiting for it.
  void cancel();

 signals:
  void generate();

 private:
  bool on_ = false;
  QTimer quiet_;
};

}  // namespace vortsg
