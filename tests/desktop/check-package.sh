#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: the
# dependencies come from the linked libraries, it holds the program with its
# dictionary and desktop files under /usr, and the program runs from the
# unpacked tree, where it finds the dictionary in /usr/share/vorlin.
#   check-package.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/scratch.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null 2>&1 ||
  fail "cpack failed"
packages=("$scratch"/vorlin_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack wrote: $(ls "$scratch")"
deb=${packages[0]}

depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6svg6 libqt6printsupport6 libstdc++6; do
  case ", $depends," in
  *", $library "* | *", $library,"*) ;;
  *) fail "Depends lacks $library: $depends" ;;
  esac
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in usr/bin/vorlin usr/share/vorlin/Express_data_shema.exp \
  usr/share/applications/org.vorlin.Vorlin.desktop usr/share/metainfo/org.vorlin.Vorlin.metainfo.xml \
  usr/share/mime/packages/org.vorlin.Vorlin.xml usr/share/man/man1/vorlin.1 \
  usr/share/icons/hicolor/scalable/apps/vorlin.svg usr/share/icons/hicolor/48x48/apps/vorlin.png \
  usr/share/icons/hicolor/48x48/mimetypes/application-x-vorlin-qelb.png; do
  grep -qx "\./$path" <<<"$contents" || fail "the package lacks /$path"
done

dpkg-deb --extract "$deb" "$scratch/root"
"$scratch/root/usr/bin/vorlin" --version | grep -qx 'vorlin [0-9.]*' || fail "--version of the packaged program"
"$scratch/root/usr/bin/vorlin" --export express "$source/examples/first_steps.qelb" -o "$scratch/out.exp" 2>/dev/null
grep -q '^SCHEMA ' "$scratch/out.exp" || fail "the packaged program wrote no EXPRESS schema"
echo "$(basename "$deb"): Depends: $depends"
