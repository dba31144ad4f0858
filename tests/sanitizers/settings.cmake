# SPDX-License-Identifier: MIT
# The sanitizers' settings, the one place they are written: any report ends
# the run with a failure, and the leaks of the system's own libraries are
# left to them. Allocations are traced through the slow unwinder: the system's
# libraries are built without frame pointers, and a stack the fast one cut
# short at a library unloaded since names no library to leave the leak to. Every test of a directory that calls
#   cmake_language(DEFER CALL tessmara_sanitizer_environment)
# gets them when the directory is done, so that ctest run by hand judges a
# sanitized or fuzzing build as ./run.sh does.
set(TESSMARA_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:fast_unwind_on_malloc=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
function(tessmara_sanitizer_environment)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${TESSMARA_SANITIZER_ENVIRONMENT})
    endif()
endfunction()
