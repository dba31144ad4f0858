#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every real-window test of the builds given several times each way:
#   alone   ctest -R of the test by itself;
#   suite   in its build's whole suite (every test of the build, in order);
#   loaded  by itself, held to two cores with two busy loops on the same
#           cores, as a 2-core machine has while Qt builds;
# and prints a table: test, build, and the passes of each way, then the
# failures' messages. A skip counts as no pass. Not part of the test command:
# it takes the better part of an hour for the desktop's two builds.
#   tests/under_load.sh [--runs N] [--suite-runs N] [--ways alone,suite,loaded]
#                       [--cores A,B] [DIR[:LABEL]...]
# The builds: build and build-sanitize (label e2e), build-windows (windows)
# and build-web (web), those that are built. The runs' logs, and the table,
# stay in a temporary folder, named at the end.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=5 suite_runs=5 ways=alone,suite,loaded cores=
builds=()
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --suite-runs) suite_runs=$2; shift 2 ;;
        --ways) ways=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        -*) echo "usage: $0 [--runs N] [--suite-runs N] [--ways alone,suite,loaded] [--cores A,B] [DIR[:LABEL]...]" >&2; exit 2 ;;
        *) builds+=("$1"); shift ;;
    esac
done
if [ ${#builds[@]} -eq 0 ]; then
    for build in build:e2e build-sanitize:e2e build-windows:windows build-web:web; do
        [ -f "${build%%:*}/CTestTestfile.cmake" ] && builds+=("$build")
    done
fi
# Two cores of those this script may use, unless named.
if [ -z "$cores" ]; then
    cores=$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
            awk -F- '{for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c}' | head -2 | paste -sd,)
fi
logs=$(mktemp -d -t tessmara-under-load.XXXXXX)

# The tests of a build carrying the label, one name a line.
tests_of() { ctest --test-dir "$1" -N -L "$2" | sed -n 's/^ *Test *#[0-9]*: //p'; }
# The tests that passed in a ctest log, one name a line.
passed_in() { sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) \.*  *Passed .*/\1/p' "$1"; }

declare -A passes=()
count_passes() {
    local way=$1 dir=$2 log=$3 name
    for name in $(passed_in "$log"); do
        passes[$way $dir $name]=$(( ${passes[$way $dir $name]:-0} + 1 ))
    done
}

busy=()
busy_loops() {
    local i
    for i in 1 2; do
        taskset -c "$cores" sh -c 'while :; do :; done' &
        busy+=($!)
    done
}
stop_busy_loops() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null; wait "${busy[@]}" 2>/dev/null; busy=(); }
trap stop_busy_loops EXIT

# The table so far, also kept in the logs' folder after each build.
print_table() {
    local build dir label name way total
    {
        printf '%-36s %-16s' test build
        for way in alone suite loaded; do [[ ,$ways, == *,$way,* ]] && printf ' %8s' "$way"; done
        echo
        for build in "${builds[@]}"; do
            dir=${build%%:*} label=${build#*:}
            [ "$label" != "$build" ] || label=e2e
            for name in $(tests_of "$dir" "$label"); do
                printf '%-36s %-16s' "$name" "$dir"
                for way in alone suite loaded; do
                    [[ ,$ways, == *,$way,* ]] || continue
                    total=$runs
                    [ "$way" = suite ] && total=$suite_runs
                    printf ' %8s' "${passes[$way $dir $name]:-0}/$total"
                done
                echo
            done
        done
    }
}

for build in "${builds[@]}"; do
    dir=${build%%:*} label=${build#*:}
    [ "$label" != "$build" ] || label=e2e
    mapfile -t names < <(tests_of "$dir" "$label")
    [ ${#names[@]} -gt 0 ] || { echo "under_load: $dir has no tests labelled $label" >&2; continue; }
    tag=${dir//\//_}
    for run in $(seq "$runs"); do
        for name in "${names[@]}"; do
            if [[ ,$ways, == *,alone,* ]]; then
                log=$logs/$tag.$name.alone.$run.log
                ctest --test-dir "$dir" -R "^$name\$" --output-on-failure >"$log" 2>&1
                count_passes alone "$dir" "$log"
            fi
            if [[ ,$ways, == *,loaded,* ]]; then
                log=$logs/$tag.$name.loaded.$run.log
                busy_loops
                taskset -c "$cores" ctest --test-dir "$dir" -R "^$name\$" --output-on-failure >"$log" 2>&1
                stop_busy_loops
                count_passes loaded "$dir" "$log"
            fi
        done
    done
    if [[ ,$ways, == *,suite,* ]]; then
        for run in $(seq "$suite_runs"); do
            log=$logs/$tag.suite.$run.log
            ctest --test-dir "$dir" --output-on-failure >"$log" 2>&1
            count_passes suite "$dir" "$log"
        done
    fi
    print_table >"$logs/table"
    echo "under_load: $dir done ($logs/table)" >&2
done

print_table
# The failures' own lines, for what the table counts as no pass.
grep -h '^FAIL:' "$logs"/*.log 2>/dev/null | sort | uniq -c | sort -rn | head -20
echo "under_load: the runs' logs are in $logs" >&2
