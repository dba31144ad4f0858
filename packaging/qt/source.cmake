# SPDX-License-Identifier: MIT
# Where the source of the Qt a build carries can be had: Qt for Windows is
# built from Debian's source package of the Qt the Linux build uses
# (packaging/qt/build-qt.sh).
execute_process(COMMAND dpkg-query -W -f=\${source:Version} qt6-base-dev
                OUTPUT_VARIABLE qt_source_version ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT qt_source_version)
    set(qt_source_version ${Qt6_VERSION})
endif()
set(TESSMARA_QT_SOURCE "Debian's source package qt6-base ${qt_source_version} (apt-get source qt6-base=${qt_source_version})")
