#pragma once
// A sign at the right end of the menu bar for as long as sounds are not
// played: the player says so on standard error, which a program started
// from the desktop has out of sight. Its tip tells what failed.
#include <QWidget>

namespace vortsg {

class Player;

class NoSoundSign : public QWidget {
  Q_OBJECT

 public:
  NoSoundSign(const Player& player, QWidget* parent);
};

}  // namespace vortsg
