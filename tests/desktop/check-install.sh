#!/usr/bin/env bash
# Installs the build under a scratch prefix and checks what the desktop sees
# there: the validators pass on the desktop entry and the metainfo, the man
# page reads without warnings, the icons are in the theme, the installed
# program finds its dictionary in the prefix, and the shared MIME database
# built from the prefix names our type for a saved file, by its name and by
# its content.
#   check-install.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/scratch.sh"
prefix=$scratch/prefix
type=application/x-vorlin-qelb

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

desktop-file-validate "$share/applications/org.vorlin.Vorlin.desktop"
appstreamcli validate --no-net "$share/metainfo/org.vorlin.Vorlin.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$share/man/man1/vorlin.1" 2>&1)
[ -z "$warnings" ] || fail "the man page: $warnings"

for icon in apps/vorlin mimetypes/application-x-vorlin-qelb; do
  [ -s "$share/icons/hicolor/scalable/$icon.svg" ] || fail "no scalable $icon"
  for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/$icon.png
    [[ "$(file --brief "$png")" == "PNG image data, $size x $size,"* ]] || fail "$png: $(file --brief "$png")"
  done
done

# The program's folder holds no dictionary: it has to come from share/vorlin.
[ ! -e "$prefix/bin/Express_data_shema.exp" ] || fail "a dictionary beside the installed program"
version=$("$prefix/bin/vorlin" --version)
[ "$version" = "vorlin $(sed -n 's/^project(Vorlin VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ] ||
  fail "--version printed: $version"
mkdir "$scratch/files"
saved=$scratch/files/model.qelb
"$prefix/bin/vorlin" --export qelb "$source/examples/first_steps.qelb" -o "$saved" 2>/dev/null
cp "$saved" "$scratch/files/model-without-extension"
printf 'ISO-10303-21;\nHEADER;\nFILE_SCHEMA((%s));\nENDSEC;\n' "'OTHER_SCHEMA'" >"$scratch/files/other"

XDG_DATA_DIRS="$share" update-mime-database "$share/mime"
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$scratch/home" XDG_DATA_DIRS="$share" \
    xdg-mime query filetype "$1"
}
for file in model.qelb model-without-extension; do
  found=$(query "$scratch/files/$file")
  [ "$found" = "$type" ] || fail "$file is $found, not $type"
done
found=$(query "$scratch/files/other")
[ "$found" != "$type" ] || fail "an exchange file of another schema is taken for ours"
echo "installed under a scratch prefix: validators, icons, dictionary and file type all right"
