#pragma once
// The record comparison for Qt tests, which print a QString but not a
// std::string: QCOMPARE(recordDifference(actual, expected), QString());
#include <QString>

#include "support/record_compare.h"

namespace vortsg::test {

template <typename Record>
QString recordDifference(const Record& actual, const Record& expected) {
  return QString::fromStdString(firstDifference(actual, expected));
}

}  // namespace vortsg::test
