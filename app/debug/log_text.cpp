#include "debug/log_text.h"

namespace vortsg {

QString toMemoText(QStringView log) {
  QString memo;
  memo.reserve(log.size());
  for (qsizetype i = 0; i < log.size(); ++i) {
    const QChar c = log[i];
    if (c == u'\r' && i + 1 < log.size() && log[i + 1] == u'\n') {
      memo += QChar::ParagraphSeparator;
      ++i;
    } else if (c == u'\r') {
      memo += QChar(kLoneCarriageReturn);
    } else if (c == u'\n') {
      memo += QChar(kLoneLineFeed);
    } else {
      memo += c;
    }
  }
  return memo;
}

QString fromMemoParagraph(QStringView paragraph) {
  QString log = paragraph.toString();
  for (QChar& c : log) {
    if (c == kLoneLineFeed) c = u'\n';
    if (c == kLoneCarriageReturn) c = u'\r';
  }
  return log;
}

}  // namespace vortsg
