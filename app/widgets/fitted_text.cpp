/*
 * Fits a number into a fixed width without cutting it. fittedFont narrows the face in steps of 5
 * down to a stretch of 60, then shrinks it a pixel at a time down to 7, and stops there even if
 * the text still overflows. setValueLabelText measures the label's free room and fits the parent's
 * font into it, so a shrink from an earlier value never carries over.
 */
#include "widgets/fitted_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace vortsg {
namespace {

// Narrower than this, digits run together; below it the face gets smaller
// instead.
constexpr int kNarrowestStretch = 60;
constexpr int kSmallestPixelSize = 7;
// Pixels kept free between a value and the control to its right.
constexpr int kGap = 2;

}  // namespace

int textWidth(const QFont& font, const QString& text) {
  return QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft | Qt::TextSingleLine, text).width();
}

QFont fittedFont(const QFont& font, const QString& text, int width) {
  QFont fitted = font;
  // AnyStretch counts as 100, the normal width. For example, 100 falls through 95, 90 and so on to
  // 60 in eight rounds before the size starts to drop.
  int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
  while (textWidth(fitted, text) > width) {
    if (stretch > kNarrowestStretch) {
      stretch = std::max(kNarrowestStretch, stretch - 5);
      fitted.setStretch(stretch);
    } else if (fitted.pixelSize() > kSmallestPixelSize) {
      // A font sized in points reports pixelSize() as -1, so it is only narrowed, never shrunk.
      fitted.setPixelSize(fitted.pixelSize() - 1);
    } else {
      break;
    }
  }
  return fitted;
}

int valueLabelRoom(const QLabel* label) {
  const QWidget* parent = label->parentWidget();
  // The band of the label's row: the parent's full width and one line of the parent's font, used
  // to find controls on the same line.
  const QRect line(label->x(), label->y(), parent->width(), QFontMetrics(parent->font()).height());
  int right = parent->width() - kGap;
  for (const QObject* child : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (w == nullptr || w == label || w->isWindow()) continue;
    // Only siblings that start right of the label and overlap its row limit the room, and the
    // nearest one wins.
    if (w->x() > label->x() && w->geometry().intersects(line))
      right = std::min(right, w->x() - kGap);
  }
  return right - label->x();
}

void setValueLabelText(QLabel* label, const QString& text) {
  label->setFont(fittedFont(label->parentWidget()->font(), text, valueLabelRoom(label)));
  label->setText(text);
  // adjustSize comes after the font and text are set, so the label takes the fitted text's size.
  label->adjustSize();
}

// Keeps 2 pixels free on the left of the cell and 1 on the right.
QRect cellTextRect(const QRect& cell) { return cell.adjusted(2, 0, -1, 0); }

}  // namespace vortsg
