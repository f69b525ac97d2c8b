/*
 * Paints a note grid cell in two passes: the style draws the background, selection and focus from
 * a copy of the option whose text is emptied, and the saved text is then drawn over it. The text
 * is clipped to the cell, set left and vertically centred, in the font fittedFont returns for that
 * text and the width of the text area.
 */
#include "main_window/note_cells.h"

#include <QApplication>
#include <QPainter>

#include "widgets/fitted_text.h"

namespace vortsg {

void NoteCells::paint(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const {
  QStyleOptionViewItem cell(option);
  initStyleOption(&cell, index);
  const QString text = cell.text;
  // The style draws the background, selection and focus; the text is drawn
  // here so that the style cannot elide it.
  cell.text.clear();
  const QWidget* widget = cell.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const QRect area = cellTextRect(cell.rect);
  const bool selected = (cell.state & QStyle::State_Selected) != 0;
  const QPalette::ColorGroup group =
      (cell.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
  painter->save();
  painter->setClipRect(cell.rect);
  painter->setFont(fittedFont(cell.font, text, area.width()));
  // Selected cells use the highlighted-text colour; disabled cells take it from the disabled
  // colour group.
  painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter->restore();
}

}  // namespace vortsg
