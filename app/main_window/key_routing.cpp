/*
 * Installing the router as a control's event filter hands each typed character to the handler
 * before the control sees the key.
 */
#include "main_window/key_routing.h"

#include <QKeyEvent>
#include <QWidget>

namespace vortsg {

std::optional<QChar> typedCharacter(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) return std::nullopt;
  const QString text = event.text();
  // Keys that type no text, such as arrows or modifiers, give nothing; of a longer text only the
  // first character is passed on.
  if (text.isEmpty()) return std::nullopt;
  return text.front();
}

KeyRouter::KeyRouter(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

void KeyRouter::route(QWidget* control) { control->installEventFilter(this); }

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto key = typedCharacter(*static_cast<QKeyEvent*>(event))) handler_(watched, *key);
  }
  return false;
}

}  // namespace vortsg
