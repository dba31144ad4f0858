# SPDX-License-Identifier: MIT
# Lays out the site folder from the built program and the staged files, and
# zips it: one folder, its files' times those of the release, in a fixed
# order. The page and its service worker carry the release: the program's
# files with their sizes and SHA-256, under a name made of them, so that a
# page runs only its own release's program and a new build replaces what a
# browser keeps. The service worker carries the page itself too, so that
# a first visit fetches it only once.
#   cmake -DSITE= -DSTAGE= -DPROGRAM= -DZIP= -DEPOCH= -P site.cmake
set(program tessmara.js tessmara.wasm)
set(staged favicon.png manifest.webmanifest icon-180.png icon-192.png icon-512.png icon-maskable-512.png
           README.txt LICENSE.txt LICENSE-Qt.txt LICENSE-fonts.txt)
set(files index.html ${program} sw.js ${staged})
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
list(TRANSFORM staged PREPEND ${STAGE}/ OUTPUT_VARIABLE staged_paths)
file(COPY ${staged_paths} ${PROGRAM}.js ${PROGRAM}.wasm DESTINATION ${SITE})

set(entries)
set(held)
foreach(file ${program})
    file(SIZE ${SITE}/${file} size)
    file(SHA256 ${SITE}/${file} hash)
    list(APPEND entries "\"${file}\": { \"size\": ${size}, \"sha256\": \"${hash}\" }")
    string(APPEND held ${hash})
endforeach()
file(SHA256 ${STAGE}/index.html.in page_hash)
file(SHA256 ${STAGE}/loader.js loader_hash)
string(SHA256 version "${held}${page_hash}${loader_hash}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN entries ", " entries)
set(RELEASE "{ \"version\": \"${version}\", \"files\": { ${entries} } }")

file(READ ${STAGE}/loader.js LOADER)
configure_file(${STAGE}/index.html.in ${SITE}/index.html @ONLY)
file(READ ${SITE}/index.html PAGE)
string(REPLACE "\\" "\\\\" PAGE "${PAGE}")
string(REPLACE "\"" "\\\"" PAGE "${PAGE}")
string(REPLACE "\n" "\\n" PAGE "${PAGE}")
configure_file(${STAGE}/sw.js.in ${SITE}/sw.js @ONLY)

get_filename_component(parent ${SITE} DIRECTORY)
set(zip_root ${parent}/zip)
file(REMOVE_RECURSE ${zip_root})
file(COPY ${SITE}/ DESTINATION ${zip_root}/Tessmara)
list(TRANSFORM files PREPEND Tessmara/ OUTPUT_VARIABLE zip_entries)
execute_process(COMMAND touch -d @${EPOCH} Tessmara ${zip_entries} WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -q ${ZIP} ${zip_entries}
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${zip_root})
