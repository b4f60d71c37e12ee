#!/usr/bin/env bash
# scripts/install-deps.sh as a new user meets it: as root, through sudo, and
# without either. Usage: InstallDepsTest.sh SOURCE_DIR
source "$(dirname "$0")/ScriptTestSupport.sh"
script=$1/scripts/install-deps.sh

# Every package is missing; apt-get and sudo only note that they ran.
link grep
stub dpkg-query 'exit 1'
stub apt-get "echo \"apt-get \$*\" >>$sandbox/calls"
install_deps() {
  rm -f "$sandbox/calls"
  run env PATH="$sandbox/bin" "$BASH" "$script"
  calls=$(cat "$sandbox/calls" 2>/dev/null)
}

stub id 'echo 1000'
install_deps
check "without root or sudo it stops" [ "$status" -ne 0 ]
check "and installs nothing" [ -z "$calls" ]
check "saying so in one sentence" [ "$(wc -l <<<"$err")" -eq 1 ]
check "naming the missing packages" grep -q "cmake.*qt6-base-dev" <<<"$err"
check "and how to install them as root" contains "$err" "as root"
check "or with sudo" contains "$err" "sudo apt-get install"
check "not with sudo's own complaint" lacks "$err" "command not found"

stub sudo "echo \"sudo \$*\" >>$sandbox/calls"
install_deps
check "a user with sudo installs through it" grep -q "^sudo apt-get install .*cmake" <<<"$calls"
check "and succeeds" [ "$status" -eq 0 ]

rm "$sandbox/bin/sudo"
stub id 'echo 0'
install_deps
check "root installs with apt-get itself" grep -q "^apt-get install .*cmake" <<<"$calls"

stub dpkg-query "echo 'install ok installed'"
stub id 'echo 1000'
install_deps
check "with nothing missing it succeeds" [ "$status" -eq 0 ]
check "asking for nothing" [ -z "$calls$err" ]

finish
