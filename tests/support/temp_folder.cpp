/*
 * Makes a new, uniquely named empty folder under the system's temporary folder and removes it with
 * everything in it on destruction; the constructor throws filesystem_error when the folder cannot
 * be made.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <system_error>

namespace vortsg::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vortsg-test-XXXXXX").string();
  // mkdtemp overwrites the trailing XXXXXX of the pattern in place, so afterwards the string holds
  // the created folder's path.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw fs::filesystem_error("cannot create a temporary folder", pattern,
                               std::error_code(errno, std::generic_category()));
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Giving the owner all permissions back first lets remove_all enter a folder whose permissions a
  // test took away; errors are ignored so the destructor never throws.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace vortsg::test
