#!/usr/bin/env bash
# Lists the tests CTest skipped, from its JUnit report, each with the reason
# it printed: GoogleTest's line after "Skipped", or a script's last line.
set -euo pipefail
report=${1:?usage: skipped-tests.sh CTEST_JUNIT_REPORT}
[ -f "$report" ] || exit 0
python3 - "$report" <<'PY'
import sys
import xml.etree.ElementTree as ET

skipped = []
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.find("skipped") is None:
        continue
    lines = [l for l in (case.findtext("system-out") or "").splitlines() if l.strip()]
    reason = next((lines[i + 1] for i, l in enumerate(lines[:-1]) if l.endswith(": Skipped")), None)
    if reason is None:
        reason = next((l for l in reversed(lines) if not l.startswith("[")), "no reason printed")
    skipped.append("%s: %s" % (case.get("name"), reason))
if skipped:
    print("%d skipped:" % len(skipped))
    for s in skipped:
        print("  " + s)
PY
