# The Debian package: `cpack -G DEB` in the build folder writes
# vorlin_<version>_<arch>.deb, installable with `apt-get install ./vorlin_*.deb`.
# Its dependencies are those of the libraries the program links, as
# dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vorlin++")
set(CPACK_PACKAGE_CONTACT "Vorlin++ developers <vorlin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of EXPRESS-G diagrams")
set(CPACK_PACKAGE_DESCRIPTION "Vorlin++ draws EXPRESS-G diagrams, the graphical notation of the \
EXPRESS data modelling language (ISO 10303-11), and writes EXPRESS schemas, DICT \
dictionaries and HTML documentation from them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws the SVG icons through a plugin of this package, which the
# program does not link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The document fonts Arial and Tahoma resolve to these; Qt's own dialogs
# speak Russian with the translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
