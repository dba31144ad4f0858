# SPDX-License-Identifier: MIT
# Included by ui/: the faces a web page carries, which has none of the
# system's. Each is cut down to the characters the game's texts use in every
# language it speaks, with printable ASCII and Latin-1: the board's face, the
# captions' face, and a face for Chinese and Japanese.
set(TESSMARA_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python 3 with fontTools (Debian: python3-fonttools)")
set(TESSMARA_CAPTION_FACE /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf CACHE FILEPATH
    "Liberation Sans Regular (Debian: fonts-liberation2)")
set(TESSMARA_CJK_FACE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "WenQuanYi Micro Hei (Debian: fonts-wqy-microhei)")
set(faces ${CMAKE_CURRENT_BINARY_DIR}/faces)
set(board_face ${faces}/LiberationSans-Bold.ttf)
set(caption_faces ${faces}/LiberationSans-Regular.ttf ${faces}/WenQuanYiMicroHei.ttf)
set(cutter ${PROJECT_SOURCE_DIR}/packaging/web/page_faces.py)
add_custom_command(OUTPUT ${board_face} ${caption_faces}
    COMMAND ${TESSMARA_PYTHON} ${cutter} ${faces} ${ts_files} --
            LiberationSans-Bold.ttf=${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Bold.ttf
            LiberationSans-Regular.ttf=${TESSMARA_CAPTION_FACE}
            WenQuanYiMicroHei.ttf=${TESSMARA_CJK_FACE}\#0
    DEPENDS ${cutter} ${ts_files} ${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Bold.ttf
            ${TESSMARA_CAPTION_FACE} ${TESSMARA_CJK_FACE}
    VERBATIM)
# Stored as they are: the page's transfer compresses them better than rcc.
qt_add_resources(ui board_font PREFIX /fonts BASE ${faces} FILES ${board_face} OPTIONS -no-compress)
qt_add_resources(ui page_faces PREFIX /faces BASE ${faces} FILES ${caption_faces} OPTIONS -no-compress)
