#pragma once
// How the debug log's text sits in the memo. The log as the program sees it
// is the memo's paragraphs joined by CR LF. The memo turns every CR and LF
// it is given into a paragraph break, so a CR or an LF that is not part of a
// CR LF pair is held inside its paragraph as a stand-in character and read
// back as itself. Appending to the log is then appending to the memo's last
// paragraph, and the text read back is exactly the text appended.
#include <QString>
#include <QStringView>

namespace vortsg {

inline constexpr char16_t kLoneLineFeed = u'\u2028';        // shown as a line break
inline constexpr char16_t kLoneCarriageReturn = u'\u240D';  // shown as the CR symbol

// Log text as the memo's cursor inserts it: CR LF becomes a paragraph
// separator, a lone CR or LF its stand-in.
QString toMemoText(QStringView log);

// One paragraph of the memo as log text.
QString fromMemoParagraph(QStringView paragraph);

}  // namespace vortsg
