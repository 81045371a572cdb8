# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Sourced by the release command and .ci/reprotest, which build the commit
# checked out, and by tests/reproducible.py: the commit's time, which every
# package carries, and the presets of a kind (packaging/presets.cmake).
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct)
presets() { cmake -D KIND="$1" -P "$(dirname "${BASH_SOURCE[0]}")/presets.cmake"; }
