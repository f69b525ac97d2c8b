#pragma once
// An environment variable set for as long as the object lives.
#include <QByteArray>
#include <QtGlobal>

namespace vortsg {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironment() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

}  // namespace vortsg
