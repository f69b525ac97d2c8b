#pragma once
// The support helpers in the types of the Qt tests: QString paths and
// QString texts (QtTest prints a QString, not a std::string).
#include <QByteArray>
#include <QString>
#include <span>

#include "support/files.h"
#include "support/record_compare.h"

namespace vortsg::test {

// For QCOMPARE(recordDifference(actual, expected), QString()).
template <typename Record>
QString recordDifference(const Record& actual, const Record& expected) {
  return QString::fromStdString(firstDifference(actual, expected));
}

inline std::span<const std::uint8_t> bytesIn(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

inline Bytes readFile(const QString& path) { return readFile(path.toStdString()); }

inline void writeFile(const QString& path, const QByteArray& bytes) {
  writeFile(path.toStdString(), bytesIn(bytes));
}

template <typename Record>
void writeRecordFile(const QString& path, const Record& record, std::size_t size = sizeof(Record)) {
  writeRecordFile(path.toStdString(), record, size);
}

}  // namespace vortsg::test
