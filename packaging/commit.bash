# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Sourced by the release command and .ci/reprotest, which build from the
# commit checked out: its time, which every package carries, and the presets
# of a kind (workflow, package) that CMakePresets.json in the current folder
# names, hidden ones aside, in its order: read as JSON, since CMake's own
# list is worded for people. The file includes no other and sets no
# condition; were it to, this list would no longer be CMake's.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct)
presets() {
    python3 -c 'import json, sys
presets = json.load(open("CMakePresets.json"))
if "include" in presets or any("condition" in preset for kind in presets.values() if isinstance(kind, list)
                               for preset in kind):
    sys.exit("CMakePresets.json includes or conditions presets, which this reading of it cannot follow")
for preset in presets[sys.argv[1] + "Presets"]:
    if not preset.get("hidden", False):
        print(preset["name"])' "$1"
}
