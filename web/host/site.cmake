# SPDX-License-Identifier: MIT
# Lays out the site folder from the built program and the staged files, and
# zips it: one folder, its files' times those of the release, in a fixed
# order. The loader and the service worker carry the release: the files a
# page runs with, their sizes and SHA-256, under a name made of them, so
# that a page runs only its own release's program and a new build replaces
# what a browser keeps. The service worker carries the page itself too, so
# that a first visit fetches it only once.
#   cmake -DSITE= -DSTAGE= -DPROGRAM= -DZIP= -DEPOCH= -P site.cmake
set(program tessmara.js tessmara.wasm)
file(GLOB page RELATIVE ${STAGE} ${STAGE}/*.js ${STAGE}/*.css)
list(REMOVE_ITEM page loader.js)
file(GLOB texts RELATIVE ${STAGE} ${STAGE}/texts/*.json)
list(SORT page)
list(SORT texts)
set(staged favicon.png manifest.webmanifest icon-180.png icon-192.png icon-512.png icon-maskable-512.png
           README.txt LICENSE.txt)
set(files index.html loader.js ${program} ${page} ${texts} sw.js ${staged})
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/texts)
list(TRANSFORM staged PREPEND ${STAGE}/ OUTPUT_VARIABLE staged_paths)
list(TRANSFORM page PREPEND ${STAGE}/ OUTPUT_VARIABLE page_paths)
list(TRANSFORM texts PREPEND ${STAGE}/ OUTPUT_VARIABLE text_paths)
file(COPY ${staged_paths} ${page_paths} ${STAGE}/index.html ${PROGRAM}.js ${PROGRAM}.wasm DESTINATION ${SITE})
file(COPY ${text_paths} DESTINATION ${SITE}/texts)

set(entries)
set(held)
foreach(file ${program} ${page} ${texts})
    file(SIZE ${SITE}/${file} size)
    file(SHA256 ${SITE}/${file} hash)
    list(APPEND entries "\"${file}\": { \"size\": ${size}, \"sha256\": \"${hash}\" }")
    string(APPEND held ${hash})
endforeach()
file(SHA256 ${SITE}/index.html page_hash)
file(SHA256 ${STAGE}/loader.js.in loader_hash)
string(SHA256 version "${held}${page_hash}${loader_hash}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN entries ", " entries)
set(RELEASE "{ \"version\": \"${version}\", \"files\": { ${entries} } }")

configure_file(${STAGE}/loader.js.in ${SITE}/loader.js @ONLY)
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
execute_process(COMMAND touch -d @${EPOCH} Tessmara Tessmara/texts ${zip_entries} WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -q ${ZIP} ${zip_entries}
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${zip_root})
