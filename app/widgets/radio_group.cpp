/*
 * A group box whose radio buttons sit in a QButtonGroup with ids equal to their positions, so the
 * checked id is the selected index, or -1 when none is checked. Only the button being checked
 * forwards its toggle as itemIndexChanged, and resizeEvent lays the buttons out by hand.
 */
#include "widgets/radio_group.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace vortsg {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  // The buttons are children of the box, so the box owns them and the group only tracks them.
  for (int i = 0; i < items.size(); ++i) group_.addButton(new QRadioButton(items[i], this), i);
  connect(&group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) emit itemIndexChanged(id);
  });
}

int RadioGroup::itemIndex() const { return group_.checkedId(); }

void RadioGroup::setItemIndex(int index) {
  // An index with no button is ignored. Re-checking the checked button toggles nothing, so no
  // signal follows.
  if (QAbstractButton* b = group_.button(index)) b->setChecked(true);
}

int RadioGroup::count() const { return static_cast<int>(group_.buttons().size()); }

QRadioButton* RadioGroup::button(int index) const {
  return static_cast<QRadioButton*>(group_.button(index));
}

// The items share the group's content area evenly, in one column.
void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const int count = this->count();
  if (count == 0) return;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect area =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  const int itemHeight = area.height() / count;
  // Leftover pixels are split above and below. For example, 101 pixels over 3 items gives 33 each,
  // starting 1 pixel down.
  const int top = area.top() + (area.height() % count) / 2;
  for (int i = 0; i < count; ++i)
    group_.button(i)->setGeometry(8, top + i * itemHeight, width() - 10, itemHeight);
}

}  // namespace vortsg
