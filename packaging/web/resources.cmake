# SPDX-License-Identifier: MIT
# Included by ui/: what a web page carries beside the game, cut down to what
# the game shows, since it all comes with the page's download.
set(TESSMARA_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python 3 with fontTools (Debian: python3-fonttools)")

# Qt's own texts in each language the game speaks that Qt speaks, only those
# the window can show (packaging/web/qt_texts.py); their characters go into
# the faces below, as .ts files.
set(TESSMARA_QT_TRANSLATIONS_DIR "${QT_HOST_PATH}/share/qt6/translations" CACHE PATH
    "Where Qt's own translations (qtbase_*.qm) are found to be built into the page")
set(qt_texts_dir ${CMAKE_CURRENT_BINARY_DIR}/qt_texts)
set(qt_texts_script ${PROJECT_SOURCE_DIR}/packaging/web/qt_texts.py)
set(qt_texts)
set(qt_texts_sources)
if(NOT EXISTS ${TESSMARA_QT_TRANSLATIONS_DIR}/qtbase_de.qm)
    message(FATAL_ERROR "Qt's translations are missing in ${TESSMARA_QT_TRANSLATIONS_DIR} (Debian: qt6-translations-l10n)")
endif()
foreach(language ${TESSMARA_LANGUAGES})
    set(qm ${TESSMARA_QT_TRANSLATIONS_DIR}/qtbase_${language}.qm)
    if(NOT EXISTS ${qm})
        continue()  # Qt does not speak it: its own texts stay English
    endif()
    set(kept ${qt_texts_dir}/qtbase_${language})
    add_custom_command(OUTPUT ${kept}.qm ${kept}.ts
        COMMAND ${CMAKE_COMMAND} -E make_directory ${qt_texts_dir}
        COMMAND ${TESSMARA_PYTHON} ${qt_texts_script} $<TARGET_FILE:Qt6::lconvert> ${qm} ${kept}.qm ${kept}.ts
        DEPENDS ${qt_texts_script} ${qm} VERBATIM)
    list(APPEND qt_texts ${kept}.qm)
    list(APPEND qt_texts_sources ${kept}.ts)
endforeach()
qt_add_resources(ui qt_translations PREFIX /i18n/qt BASE ${qt_texts_dir} FILES ${qt_texts})

# The faces (ui/carried_faces.h), each cut down to the characters the game's
# texts and Qt's use in every language it speaks, and to the alphabets a
# player may type (packaging/web/page_faces.py).
set(TESSMARA_FACES_DIR /usr/share/fonts/truetype CACHE PATH
    "Where the system's faces are (Debian: fonts-dejavu-core, fonts-noto-ui-core, fonts-sil-abyssinica, fonts-wqy-microhei, fonts-vlgothic)")
# NAME=FILE: the game's own Liberation Sans first, then the faces of the
# scripts it lacks, as the desktop's fontconfig picks them; then the faces
# of languages of their own (ui/language_face.cpp), NAME=FILE@LANGUAGES.
set(face_specs
    LiberationSans-Bold.ttf=${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Bold.ttf
    LiberationSans-Regular.ttf=${PROJECT_SOURCE_DIR}/data/fonts/LiberationSans-Regular.ttf)
foreach(face dejavu/DejaVuSans dejavu/DejaVuSans-Bold noto/NotoSansDevanagariUI-Regular noto/NotoSansDevanagariUI-Bold
             noto/NotoSansBengaliUI-Regular noto/NotoSansBengaliUI-Bold noto/NotoSansGurmukhiUI-Regular
             noto/NotoSansGurmukhiUI-Bold noto/NotoSansGujaratiUI-Regular noto/NotoSansGujaratiUI-Bold
             noto/NotoSansTamilUI-Regular noto/NotoSansTamilUI-Bold noto/NotoSansTeluguUI-Regular
             noto/NotoSansTeluguUI-Bold noto/NotoSansKannadaUI-Regular noto/NotoSansKannadaUI-Bold
             noto/NotoSansMalayalamUI-Regular noto/NotoSansMalayalamUI-Bold abyssinica/AbyssinicaSIL-Regular)
    get_filename_component(name ${face} NAME)
    list(APPEND face_specs ${name}.ttf=${TESSMARA_FACES_DIR}/${face}.ttf)
endforeach()
foreach(face_and_languages noto/NotoLoopedThaiUI-Regular@th noto/NotoLoopedThaiUI-Bold@th
                           noto/NotoNaskhArabicUI-Regular@ur noto/NotoNaskhArabicUI-Bold@ur
                           vlgothic/VL-PGothic-Regular@ja)
    string(REGEX REPLACE "@.*" "" face ${face_and_languages})
    string(REGEX REPLACE ".*@" "" languages ${face_and_languages})
    get_filename_component(name ${face} NAME)
    list(APPEND face_specs ${name}.ttf=${TESSMARA_FACES_DIR}/${face}.ttf@${languages})
endforeach()
list(APPEND face_specs WenQuanYiMicroHei.ttf=${TESSMARA_FACES_DIR}/wqy/wqy-microhei.ttc\#0@zh_CN+zh_TW+ko)
set(faces ${CMAKE_CURRENT_BINARY_DIR}/faces)
set(carried)
set(face_files)
foreach(spec ${face_specs})
    string(REGEX REPLACE "=.*" "" name ${spec})
    string(REGEX REPLACE "^[^=]*=|[#@].*" "" file ${spec})
    list(APPEND carried ${faces}/${name})
    list(APPEND face_files ${file})
endforeach()
set(TESSMARA_PAGE_FACES ${face_specs} CACHE INTERNAL "The page's faces, as the cutter takes them")
set(cutter ${PROJECT_SOURCE_DIR}/packaging/web/page_faces.py)
add_custom_command(OUTPUT ${carried}
    COMMAND ${TESSMARA_PYTHON} ${cutter} ${faces} ${ts_files} ${qt_texts_sources} -- ${face_specs}
    DEPENDS ${cutter} ${ts_files} ${qt_texts_sources} ${face_files}
    VERBATIM)
# Stored as they are: the page's transfer compresses them better than rcc.
qt_add_resources(ui carried_faces PREFIX /faces BASE ${faces} FILES ${carried} OPTIONS -no-compress)
