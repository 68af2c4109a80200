# The checks of the shell-driven suites: `pass TEXT` and `fail TEXT` print one line each and
# count; `report_checks` prints the closing line "N passed, N failed" and fails when any did.
# Source it from the suite (bash).
passed=0
failed=0
pass() {
  echo "PASS: $*"
  passed=$((passed + 1))
}
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
report_checks() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
