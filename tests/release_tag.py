#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""A release is the commit tagged vVERSION by an annotated tag: git describe
skips lightweight tags. Every v* tag on SOURCE's HEAD must be that one, for
the project's VERSION, so that a release is not cut from a tag made before
project() was bumped, or made lightweight. Other tags, and a HEAD without a
tag, are no release's business. --cases tries the check on a table of tags
in a repository of its own.

    release_tag.py [--git GIT] VERSION SOURCE
    release_tag.py [--git GIT] --cases
"""

import argparse
import subprocess
import sys
import tempfile


def git_output(git, *arguments):
    return subprocess.run([git, *arguments], check=True, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True).stdout


def faults(git, version, source):
    tags = git_output(git, "-C", source, "for-each-ref", "--points-at", "HEAD",
                      "--format=%(refname:strip=2) %(objecttype)", "refs/tags/v*")
    for name, kind in (line.split(" ") for line in tags.splitlines()):
        if kind != "tag":
            yield f"{name} is a lightweight tag; a release's is annotated: git tag -a {name}"
        if name != f"v{version}":
            yield f"{name} does not name v{version}, the project's version"


# The tags put on HEAD, each (name, annotated), and whether the check passes.
# A wrong tag on the commit below HEAD is there in each case.
CASES = [
    ([], True),
    ([("v1.2.3", True)], True),
    ([("v1.2.3", False)], False),
    ([("v1.2.4", True)], False),
    ([("v1.2.3", True), ("v1.2.3-rc1", True)], False),
    ([("release-1.2.4", False), ("nightly", True)], True),
]


def try_cases(git):
    failed = []
    with tempfile.TemporaryDirectory() as repository:
        def run(*arguments):
            git_output(git, "-C", repository, "-c", "user.name=please", "-c", "user.email=release-tag@example.org",
                       "-c", "tag.gpgSign=false", "-c", "commit.gpgSign=false", *arguments)
        run("init", "--quiet")
        for message in ("below", "head"):
            run("commit", "--quiet", "--allow-empty", "--message", message)
        run("tag", "--annotate", "--message", "older", "v1.2.2", "HEAD~")
        for tags, passes in CASES:
            for name, annotated in tags:
                run("tag", *(["--annotate", "--message", name] if annotated else []), name)
            found = list(faults(git, "1.2.3", repository))
            if (not found) != passes:
                failed.append(f"tags {tags} on HEAD: expected to {'pass' if passes else 'fail'}, "
                              f"got {found or 'no fault'}")
            if tags:
                run("tag", "--delete", *(name for name, _ in tags))
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--git", default="git")
    parser.add_argument("--cases", action="store_true")
    parser.add_argument("version", nargs="?")
    parser.add_argument("source", nargs="?")
    options = parser.parse_args()
    if options.cases:
        found = try_cases(options.git)
    elif options.source:
        found = list(faults(options.git, options.version, options.source))
    else:
        parser.error("give VERSION and SOURCE, or --cases")
    if found:
        sys.exit("\n".join(found))


if __name__ == "__main__":
    main()
