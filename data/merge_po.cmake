# SPDX-License-Identifier: MIT
# One language's .po brought up to the template: merged where it exists, and
# for a language just added to po/LINGUAS started from the template, every
# text still to translate.
#   cmake -DPO=... -DPOT=... -DLANGUAGE=... -DMSGMERGE=... -DMSGINIT=... -P merge_po.cmake
if(EXISTS ${PO})
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching ${PO} ${POT}
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    execute_process(COMMAND ${MSGINIT} --no-translator --locale=${LANGUAGE} -i ${POT} -o ${PO}
                    COMMAND_ERROR_IS_FATAL ANY)
    # msginit takes the charset from a locale of the language, if the system
    # has one; the translations are UTF-8 whatever it has.
    file(READ ${PO} started)
    string(REGEX REPLACE "charset=[A-Za-z0-9-]+" "charset=UTF-8" started "${started}")
    file(WRITE ${PO} "${started}")
    message(STATUS "Started ${PO}: translate its texts")
endif()
