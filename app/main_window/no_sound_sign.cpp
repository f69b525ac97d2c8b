/*
 * A small widget, hidden at first, that shows a muted-speaker icon and "No sound" whenever the
 * player reports its audio output lost, with the reason as tooltip and accessible description; it
 * hides again when the player reports output back.
 */
#include "main_window/no_sound_sign.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "audio/player.h"

namespace vortsg {

NoSoundSign::NoSoundSign(const Player& player, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("noSoundSign"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 6, 0);
  layout->setSpacing(4);
  auto* icon = new QLabel(this);
  icon->setPixmap(
      style()->standardIcon(QStyle::SP_MediaVolumeMuted).pixmap(fontMetrics().height()));
  layout->addWidget(icon);
  const QString text = QStringLiteral("No sound");
  layout->addWidget(new QLabel(text, this));
  setAccessibleName(text);
  hide();
  connect(&player, &Player::outputLost, this, [this](const QString& what) {
    // Only the first letter is raised, so a reason such as "device removed" reads "Device removed:
    // sounds are not played."
    const QString why = what.left(1).toUpper() + what.mid(1) +
                        QStringLiteral(
                            ": sounds are not played.\nEach Generate looks for the "
                            "audio output again.");
    setToolTip(why);
    setAccessibleDescription(why);
    show();
  });
  connect(&player, &Player::outputBack, this, &QWidget::hide);
}

}  // namespace vortsg
