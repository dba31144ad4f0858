# SPDX-License-Identifier: MIT
# The Debian package, made by CPack: ./run.sh package.
set(CPACK_PACKAGE_NAME tessmara)
set(CPACK_PACKAGE_VENDOR "The Tessmara developers")
set(CPACK_PACKAGE_CONTACT "The Tessmara developers <tessmara@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic practice game: click the multiples of a factor")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Wayland platform plugin runs the game natively on a Wayland desktop;
# Qt's own translations and the faces of every script the captions are
# measured with serve the translated window: Liberation Sans for Latin,
# Cyrillic, Greek and Hebrew, WenQuanYi Micro Hei for Chinese and Korean,
# VL PGothic for Japanese, DejaVu Sans for Arabic, the Noto UI faces for
# the Indian scripts, Thai (looped) and Urdu (Naskh); Ethiopic's face comes
# with the program. X11 needs nothing beyond libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-liberation2, fonts-wqy-microhei, \
fonts-vlgothic, fonts-dejavu-core, fonts-noto-ui-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION "Numbers slide down four columns; click those that are multiples of the
chosen factor. A correct click scores a point and divides the number in
place, so it may score again; a click on any other number costs a point,
and so does every multiple that slides off the bottom unclicked. A red
frame roams over the board and hides whatever lies under it.")
include(CPack)
