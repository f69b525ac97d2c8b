/*
 * Each changed() call while on restarts one single-shot timer, so generate fires once,
 * kQuietMilliseconds after the last change. setOn(false) and cancel drop a render that is still
 * waiting.
 */
#include "main_window/play_on_change.h"

namespace vortsg {

PlayOnChange::PlayOnChange(QObject* parent) : QObject(parent) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMilliseconds);
  connect(&quiet_, &QTimer::timeout, this, &PlayOnChange::generate);
}

void PlayOnChange::setOn(bool on) {
  on_ = on;
  if (!on_) quiet_.stop();
}

void PlayOnChange::cancel() { quiet_.stop(); }

void PlayOnChange::changed() {
  if (on_) quiet_.start();
}

}  // namespace vortsg
