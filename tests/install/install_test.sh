#!/usr/bin/env bash
# What a desktop gets from the build: installs it into a temporary prefix and
# packages it as a .deb, and checks the files, the desktop entry, the
# metadata, the patch file type and the manual pages with the desktop's own
# tools.
#   install_test.sh BUILD_DIR DESKTOP_ID MIME_TYPE EXAMPLES_DIR LIBRARY_FILE LIBRARY_SONAME CONFIG
#     WEB_SITE_DIR (the web page, installed when it has been built)
set -euo pipefail
build=$1 id=$2 mime_type=$3 examples=$4 library=$5 soname=$6 config=${7,,} site=$8

skip() { echo "SKIPPED: $*"; exit 77; }
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime mimetype \
  groff man dpkg-deb dpkg-shlibdeps cpack; do
  command -v "$tool" > /dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected=(
  bin/vortsg
  bin/vortsg-render
  share/applications/$id.desktop
  share/doc/vortsg/LICENSE
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/vortsg.1
  share/man/man1/vortsg-render.1
  share/metainfo/$id.metainfo.xml
  share/mime/packages/$id.xml
  include/vortsg/vortsg.h
  lib/libvortsg.a
  lib/libvortsg.so
  lib/$soname
  lib/$library
  lib/pkgconfig/vortsg.pc
  lib/cmake/vortsg/vortsgConfig.cmake
  lib/cmake/vortsg/vortsgConfigVersion.cmake
  lib/cmake/vortsg/vortsgTargets.cmake
  lib/cmake/vortsg/vortsgTargets-${config:-noconfig}.cmake
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for example in "$examples"/*; do
  expected+=("share/vortsg/examples/$(basename "$example")")
done
if [ -d "$site" ]; then
  while IFS= read -r file; do expected+=("share/vortsg/web/$file"); done \
    < <(cd "$site" && find . -type f -printf '%P\n')
fi
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

echo "== cmake --install"
cmake --install "$build" --prefix "$prefix" > "$tmp/install.log"
installed=$(cd "$prefix" && find . ! -type d -printf '%P\n' | sort)
echo "$installed"
[ "$installed" = "$expected_list" ] ||
  fail "installed files differ from the expected ones:
$(diff <(echo "$expected_list") <(echo "$installed") || true)"

echo "== desktop entry and metadata"
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
grep -qx 'Exec=vortsg %f' "$desktop" || fail "the desktop entry does not open one file"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"

echo "== patch file type"
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
mkdir "$tmp/files" "$tmp/home" "$tmp/config"
head -c 123 /dev/zero > "$tmp/files/laser.vrt"
head -c 103 /dev/zero > "$tmp/files/drum.mlk"
head -c 103 /dev/zero > "$tmp/files/DRUM.MLK"
head -c 123 /dev/zero > "$tmp/files/notes.txt"
desktop_env=(env XDG_CURRENT_DESKTOP=X-Generic XDG_DATA_HOME="$tmp/home"
  XDG_CONFIG_HOME="$tmp/config" XDG_CONFIG_DIRS="$tmp/config" XDG_DATA_DIRS="$prefix/share")
for file in laser.vrt drum.mlk DRUM.MLK notes.txt; do
  type=$("${desktop_env[@]}" xdg-mime query filetype "$tmp/files/$file")
  echo "$file: $type"
  if [ "$file" = notes.txt ]; then
    [ "$type" != "$mime_type" ] || fail "$file is taken for a patch"
  else
    [ "$type" = "$mime_type" ] || fail "$file is $type, not $mime_type"
  fi
done
handler=$("${desktop_env[@]}" xdg-mime query default "$mime_type")
echo "opened by: $handler"
[ "$handler" = "$id.desktop" ] || fail "patch files are opened by '$handler'"

echo "== manual pages"
for page in vortsg vortsg-render; do
  file=$prefix/share/man/man1/$page.1
  warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  text=$(MANWIDTH=80 man -l "$file" 2> "$tmp/man.err" | cat)
  echo "$text" | head -4
  echo "$text" | grep -q "^NAME" || fail "man -l $page.1 shows no NAME section: $(cat "$tmp/man.err")"
done

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$tmp/deb" > "$tmp/cpack.log") ||
  { cat "$tmp/cpack.log"; fail "cpack -G DEB"; }
deb=$(find "$tmp/deb" -maxdepth 1 -name 'vortsg_*.deb')
[ -n "$deb" ] || { echo "FAILED: no package"; exit 1; }
packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub("^\\./usr/", "", $6); print $6 }' | sort)
echo "$(basename "$deb"):"
echo "$packaged"
[ "$packaged" = "$expected_list" ] ||
  fail "packaged files differ from the installed ones:
$(diff <(echo "$expected_list") <(echo "$packaged") || true)"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0; do
  [[ ", $depends," == *", $library "* ]] || fail "the package does not depend on $library"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all install checks passed"
