#pragma once
// Draws the note grid's cells: each note name and pitch whole, in a font
// narrowed as far as the 32-pixel cell needs, never elided.
#include <QStyledItemDelegate>

namespace vortsg {

class NoteCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace vortsg
