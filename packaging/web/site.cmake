# SPDX-License-Identifier: MIT
# Lays out the site folder from the built program and the staged files, and
# zips it: one folder, its files' times those of the release, in a fixed
# order. The service worker's cache is named after what it holds, so a new
# build replaces what a browser keeps.
#   cmake -DSITE= -DSTAGE= -DQT_LOADER= -DPROGRAM= -DZIP= -DEPOCH= -P site.cmake
set(files index.html qtloader.js tessmara.js tessmara.wasm sw.js favicon.png README.txt
          LICENSE.txt LICENSE-Qt.txt LICENSE-fonts.txt)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${STAGE}/index.html ${STAGE}/favicon.png ${STAGE}/README.txt ${STAGE}/LICENSE.txt
          ${STAGE}/LICENSE-Qt.txt ${STAGE}/LICENSE-fonts.txt ${QT_LOADER} ${PROGRAM}.js ${PROGRAM}.wasm
     DESTINATION ${SITE})
set(held)
foreach(file index.html qtloader.js tessmara.js tessmara.wasm favicon.png)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND held ${hash})
endforeach()
string(SHA256 version "${held}")
string(SUBSTRING ${version} 0 16 version)
set(SITE_VERSION ${version})
configure_file(${STAGE}/sw.js.in ${SITE}/sw.js @ONLY)

get_filename_component(parent ${SITE} DIRECTORY)
set(zip_root ${parent}/zip)
file(REMOVE_RECURSE ${zip_root})
file(COPY ${SITE}/ DESTINATION ${zip_root}/Tessmara)
set(entries)
foreach(file ${files})
    list(APPEND entries Tessmara/${file})
endforeach()
execute_process(COMMAND touch -d @${EPOCH} Tessmara ${entries} WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -q ${ZIP} ${entries}
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${zip_root})
