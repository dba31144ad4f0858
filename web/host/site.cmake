# SPDX-License-Identifier: MIT
# Lays out the site folder from the staged files, and zips it: one folder,
# its files' times those of the release, in a fixed order.
#
# The loader and the service worker carry the release: the files the page
# uses, with their sizes and SHA-256, under a name made of all of them, so
# that a page runs only its own release's program and any change to any
# file (the program's above all) makes a new release, which replaces what a
# browser keeps. The read-me and licences are for whoever unpacks the zip,
# not for the page: no release holds them.
#   cmake -DSITE= -DSTAGE= -DZIP= -DEPOCH= -P site.cmake
# STAGE holds every file of the site as it is served, with loader.js and
# sw.js as templates (@RELEASE@ in them).
set(program tessmara.js tessmara.wasm)
set(templates loader.js sw.js)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${STAGE}/ DESTINATION ${SITE})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(SORT files)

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

set(used)
set(entries)
set(held)
foreach(name ${files})
    if(name MATCHES "\\.txt$")
        continue()
    endif()
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND held "${name} ${hash}\n")
    if(NOT name IN_LIST templates)
        list(APPEND used ${name})
        entry(${name} line)
        list(APPEND entries "${line}")
    endif()
endforeach()
string(SHA256 version "${held}")
string(SUBSTRING ${version} 0 16 version)

# The loader needs only the program's entries.
set(program_entries)
foreach(name ${program})
    entry(${name} line)
    list(APPEND program_entries "${line}")
endforeach()
list(JOIN program_entries ", " program_entries)
set(RELEASE "{ \"version\": \"${version}\", \"files\": { ${program_entries} } }")
configure_file(${STAGE}/loader.js ${SITE}/loader.js @ONLY)

# The service worker keeps every file the page uses, the loader as written.
entry(loader.js line)
list(APPEND entries "${line}")
list(JOIN entries ", " entries)
set(RELEASE "{ \"version\": \"${version}\", \"files\": { ${entries} } }")
configure_file(${STAGE}/sw.js ${SITE}/sw.js @ONLY)

get_filename_component(parent ${SITE} DIRECTORY)
set(zip_root ${parent}/zip)
file(REMOVE_RECURSE ${zip_root})
file(COPY ${SITE}/ DESTINATION ${zip_root}/Tessmara)
list(TRANSFORM files PREPEND Tessmara/ OUTPUT_VARIABLE zip_entries)
execute_process(COMMAND touch -d @${EPOCH} ${zip_entries} WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
# -D: no entries for the folders, whose times are the build's.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${ZIP} ${zip_entries}
                WORKING_DIRECTORY ${zip_root} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${zip_root})
