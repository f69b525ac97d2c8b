# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` installs, with the shared libraries it needs as
# dependencies.
set(CPACK_PACKAGE_NAME vortsg)
set(CPACK_PACKAGE_VENDOR "the vortsg authors")
set(CPACK_PACKAGE_CONTACT "the vortsg authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop tool (vortsg) and a command-line renderer (vortsg-render) that\n\
synthesise short sound effects and musical phrases from a handful of\n\
parameters and write them as WAV files, and a C library (libvortsg) that\n\
renders them in a game at run time. A patch always gives the same sound,\n\
sample for sample, on every machine.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY vortsg)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
