# SPDX-License-Identifier: MIT
# Included by ui/: the faces a web page carries (ui/carried_faces.h), each
# cut down to the characters the game's texts use in every language it
# speaks, with printable ASCII and Latin-1.
set(TESSMARA_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python 3 with fontTools (Debian: python3-fonttools)")
set(TESSMARA_CJK_FACE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "WenQuanYi Micro Hei (Debian: fonts-wqy-microhei)")
set(faces ${CMAKE_CURRENT_BINARY_DIR}/faces)
set(carried ${faces}/LiberationSans-Bold.ttf ${faces}/LiberationSans-Regular.ttf ${faces}/WenQuanYiMicroHei.ttf)
set(cutter ${PROJECT_SOURCE_DIR}/packaging/web/page_faces.py)
add_custom_command(OUTPUT ${carried}
    COMMAND ${TESSMARA_PYTHON} ${cutter} ${faces} ${ts_files} --
            LiberationSans-Bold.ttf=${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Bold.ttf
            LiberationSans-Regular.ttf=${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Regular.ttf
            WenQuanYiMicroHei.ttf=${TESSMARA_CJK_FACE}\#0
    DEPENDS ${cutter} ${ts_files} ${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Bold.ttf
            ${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Regular.ttf ${TESSMARA_CJK_FACE}
    VERBATIM)
# Stored as they are: the page's transfer compresses them better than rcc.
qt_add_resources(ui carried_faces PREFIX /fonts BASE ${faces} FILES ${carried} OPTIONS -no-compress)
