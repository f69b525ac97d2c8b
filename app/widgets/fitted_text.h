#pragma once
// Numbers that must be read whole in a fixed space: the font is narrowed,
// and if need be made smaller, until the text fits, rather than the text
// being cut or elided.
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;

namespace vortsg {

// The width text takes in font, as a label lays it out.
int textWidth(const QFont& font, const QString& text);

// The font, narrowed as far as needed, in which text fits width pixels.
QFont fittedFont(const QFont& font, const QString& text, int width);

// Where a value label may draw: from its left edge to the nearest control
// to its right on the same line (less a gap), else to its parent's edge.
int valueLabelRoom(const QLabel* label);

// Sets a value label's text in its parent's font, fitted into its room.
void setValueLabelText(QLabel* label, const QString& text);

// The part of a note grid cell its text is drawn in.
QRect cellTextRect(const QRect& cell);

}  // namespace vortsg
