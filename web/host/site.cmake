# SPDX-License-Identifier: MIT
# Lays out the site folder from the built program and the staged files, and
# zips it: one folder, its files' times those of the release, in a fixed
# order.
#
# The loader and the service worker carry the release: the files the page
# uses, with their sizes and SHA-256, under a name made of all of them, so
# that a page runs only its own release's program and any change to any
# file (the program's above all) makes a new release, which replaces what a
# browser keeps. The read-me and the licence are for whoever unpacks the
# zip, not for the page: no release holds them.
#   cmake -DSITE= -DSTAGE= -DPROGRAM= -DZIP= -DEPOCH= -P site.cmake
# STAGE holds the page's files, texts/ and the delivery's, with loader.js.in
# and sw.js.in, the loader and the service worker with @RELEASE@ in them.
set(program tessmara.js tessmara.wasm)
file(GLOB page RELATIVE ${STAGE} ${STAGE}/*.js ${STAGE}/*.css)
file(GLOB texts RELATIVE ${STAGE} ${STAGE}/texts/*.json)
list(SORT page)
list(SORT texts)
set(delivery favicon.png manifest.webmanifest icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
set(for_people README.txt LICENSE.txt LICENSE-emscripten.txt)
set(used index.html ${program} ${page} ${texts} ${delivery})
set(files ${used} loader.js sw.js ${for_people})
list(SORT files)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/texts)
foreach(name index.html ${page} ${texts} ${delivery} ${for_people})
    configure_file(${STAGE}/${name} ${SITE}/${name} COPYONLY)
endforeach()
foreach(name ${program})
    get_filename_component(extension ${name} LAST_EXT)
    configure_file(${PROGRAM}${extension} ${SITE}/${name} COPYONLY)
endforeach()

# A file's entry in a release. A language's texts are fetched only in that
# language: a service worker keeps them as they are asked for.
function(entry name out)
    file(SIZE ${SITE}/${name} size)
    file(SHA256 ${SITE}/${name} hash)
    set(asked "")
    if(name MATCHES "^texts/")
        set(asked ", \"asked\": true")
    endif()
    set(${out} "\"${name}\": { \"size\": ${size}, \"sha256\": \"${hash}\"${asked} }" PARENT_SCOPE)
endfunction()

# The name: every file the page uses, the loader's and the service
# worker's templates with them.
set(held)
foreach(name ${used})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND held "${name} ${hash}\n")
endforeach()
foreach(template loader.js.in sw.js.in)
    file(SHA256 ${STAGE}/${template} hash)
    string(APPEND held "${template} ${hash}\n")
endforeach()
string(SHA256 version "${held}")
string(SUBSTRING ${version} 0 16 version)

# The release as a script holds it: its name and the named files' entries.
function(release_of out)
    set(entries)
    foreach(name ${ARGN})
        entry(${name} line)
        list(APPEND entries "${line}")
    endforeach()
    list(JOIN entries ", " entries)
    set(${out} "{ \"version\": \"${version}\", \"files\": { ${entries} } }" PARENT_SCOPE)
endfunction()

# The loader needs only the program's entries.
release_of(RELEASE ${program})
configure_file(${STAGE}/loader.js.in ${SITE}/loader.js @ONLY)

# The service worker keeps every file the page uses, the loader as written.
release_of(RELEASE ${used} loader.js)
configure_file(${STAGE}/sw.js.in ${SITE}/sw.js @ONLY)

get_filename_component(parent ${SITE} DIRECTORY)
set(zip_root ${parent}/zip)
file(REMOVE_RECURSE ${zip_root})
file(COPY ${SITE}/ DESTINATION ${zip_root}/Tessmara)
list(TRANSFORM files PREPEND Tessmara/ OUTPUT_VARIABLE zip_entries)
execute_process(COMMAND touch -d @${EPOCH} Tessmara Tessmara/texts ${zip_entries}
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -q ${ZIP} ${zip_entries}
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${zip_root})
