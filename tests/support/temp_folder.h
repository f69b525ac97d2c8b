#pragma once
// A new empty folder under the system's temporary folder, removed with
// everything in it when the object goes (also after a test took away the
// owner's permissions on the folder itself).
#include <filesystem>
#include <string>

namespace vortsg::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file or folder inside it.
  std::string path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace vortsg::test
