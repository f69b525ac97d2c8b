#pragma once
// Characters typed into some controls also go to the window's key handler,
// before the control itself sees them; the control still gets the key.
#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace vortsg {

// The character a key press types, if any. Tab and Backtab move the focus
// and type nothing.
std::optional<QChar> typedCharacter(const QKeyEvent& event);

class KeyRouter : public QObject {
 public:
  // The handler receives the control and the character; it may not consume it.
  using Handler = std::function<void(QObject* sender, QChar& key)>;

  KeyRouter(Handler handler, QObject* parent);

  // Routes the keys typed into the control. An editable drop-down has the
  // focus itself and passes keys on to its text field, so it is routed too.
  void route(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace vortsg
