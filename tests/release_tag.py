#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""A release is the commit tagged vVERSION by an annotated tag: git describe
skips lightweight tags. Every v* tag on SOURCE's HEAD must be that one, for
the project's VERSION, so that a release is not cut from a tag made before
project() was bumped, or made lightweight. Other tags, and a HEAD without a
tag, are no business of a commit's checks. --release is the release
command's: HEAD must carry that tag, but for a trial run; a tagged release
leaves no "## Unreleased" section in CHANGELOG.md, which the .deb's
changelog would leave out; and the newest release in HEAD's CHANGELOG.md,
as packaging/debian/changelog.py reads it, is dated no later than HEAD's
commit, on the committer's own day, so that one east of UTC is not refused.
(An uncommitted change is the dist target's to refuse.) --cases tries them
on a table of tags, trees and dates in a repository of its own.

    release_tag.py [--git GIT] [--release tagged|trial] VERSION SOURCE
    release_tag.py [--git GIT] --cases
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

CHANGELOG_READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                "packaging", "debian", "changelog.py")


def git_output(git, *arguments, env=None):
    return subprocess.run([git, *arguments], check=True, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, env=env).stdout


def faults(git, version, source, release=None):
    tag = f"v{version}"
    tags = git_output(git, "-C", source, "for-each-ref", "--points-at", "HEAD",
                      "--format=%(refname:strip=2) %(objecttype)", "refs/tags/v*")
    on_head = dict(line.split(" ") for line in tags.splitlines())
    for name, kind in on_head.items():
        if name != tag:
            yield f"{name} does not name {tag}, the project's version"
        elif kind != "tag":
            yield (f"{tag} is a lightweight tag; a release's is annotated: "
                   f'git tag -d {tag} && git tag -a {tag} -m "please {version}"')
    if release == "tagged" and tag not in on_head:
        if git_output(git, "-C", source, "tag", "--list", tag):
            yield (f"{tag} tags another commit: give this release a new version in project(), or, if {tag} "
                   f'was never published, move it: git tag -a -f {tag} -m "please {version}"')
        else:
            yield (f'HEAD is not tagged {tag}: commit the release, then git tag -a {tag} -m "please {version}" '
                   "(or make a trial run: --trial)")
    if release is None:
        return
    changelog = git_output(git, "-C", source, "show", "HEAD:CHANGELOG.md")
    # The heading as CHANGELOG.md's introduction gives it, read apart
    # from packaging/debian/changelog.py on purpose.
    if release == "tagged" and re.search(r"^## Unreleased$", changelog, re.M):
        yield (f"CHANGELOG.md still has an Unreleased section: release its items under ## {version} "
               "(YYYY-MM-DD), or under a new version's heading with project()'s version raised")
    # %cs: the committer's date, in the committer's own time zone.
    day = git_output(git, "-C", source, "log", "-1", "--format=%cs", "HEAD").strip()
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "CHANGELOG.md"), "w", encoding="utf-8") as file:
            file.write(changelog)
        read = subprocess.run([sys.executable, CHANGELOG_READER, "--not-after", day, "CHANGELOG.md", version],
                              cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if read.returncode != 0:
        yield f"HEAD (committed on {day}): {read.stderr.strip()}"


# The tags put on HEAD (a third item names another commit), and whether a
# commit's check and the release's pass. A wrong tag on the commit below HEAD
# is there in each case.
CASES = [
    ([], True, False),
    ([("v1.2.3", True)], True, True),
    ([("v1.2.3", False)], False, False),
    ([("v1.2.4", True)], False, False),
    ([("v1.2.3", True, "HEAD~")], True, False),
    ([("v1.2.3", True), ("v1.2.3-rc1", True)], False, False),
    ([("release-1.2.4", False), ("nightly", True)], True, False),
]

# The newest release's day, when its tagged commit was committed, and whether
# a release passes: the committer's own day counts, whichever side of UTC.
DATES = [
    ("2026-01-02", "2026-01-02T23:59:00+00:00", True),
    ("2026-01-02", "2026-01-02T01:00:00+09:00", True),  # still 2026-01-01 in UTC
    ("2026-01-02", "2026-01-01T23:00:00-05:00", False),  # already 2026-01-02 in UTC
    ("2026-01-09", "2026-01-02T12:00:00+00:00", False),
]


def try_cases(git):
    failed = []
    with tempfile.TemporaryDirectory() as repository:
        def run(*arguments, committed="2026-01-02T12:00:00+00:00"):
            git_output(git, "-C", repository, "-c", "user.name=please", "-c", "user.email=release-tag@example.org",
                       "-c", "tag.gpgSign=false", "-c", "commit.gpgSign=false", *arguments,
                       env={**os.environ, "GIT_AUTHOR_DATE": committed, "GIT_COMMITTER_DATE": committed})
        run("init", "--quiet")
        changelog = os.path.join(repository, "CHANGELOG.md")
        with open(changelog, "w") as file:
            file.write("## 1.2.3 (2026-01-02)\n\n- A release.\n")
        run("add", "CHANGELOG.md")
        tracked = os.path.join(repository, "tracked")
        for message in ("below", "head"):
            with open(tracked, "w") as file:
                file.write(message)
            run("add", "tracked")
            run("commit", "--quiet", "--message", message)
        run("tag", "--annotate", "--message", "older", "v1.2.2", "HEAD~")
        for tags, passes, releases in CASES:
            for name, annotated, *commit in tags:
                run("tag", *(["--annotate", "--message", name] if annotated else []), name, *commit)
            for release, expected in ((None, passes), ("tagged", releases), ("trial", passes)):
                found = list(faults(git, "1.2.3", repository, release))
                if (not found) != expected:
                    failed.append(f"tags {tags} on HEAD{', ' + release if release else ''}: expected to "
                                  f"{'pass' if expected else 'fail'}, got {found or 'no fault'}")
            if tags:
                run("tag", "--delete", *(name for name, *_ in tags))
        # A tagged commit whose changelog still gathers changes to come.
        with open(changelog, "w") as file:
            file.write("## Unreleased\n\n- A change.\n\n## 1.2.3 (2026-01-02)\n\n- A release.\n")
        run("commit", "--quiet", "--all", "--message", "unreleased")
        run("tag", "--force", "--annotate", "--message", "v1.2.3", "v1.2.3")
        if not list(faults(git, "1.2.3", repository, "tagged")):
            failed.append("an Unreleased section in CHANGELOG.md does not stop a tagged release")
        if list(faults(git, "1.2.3", repository, "trial")):
            failed.append("an Unreleased section in CHANGELOG.md stops a trial run")
        for day, committed, expected in DATES:
            with open(changelog, "w") as file:
                file.write(f"## 1.2.3 ({day})\n\n- A release.\n")
            run("commit", "--quiet", "--all", "--allow-empty", "--message", day, committed=committed)
            run("tag", "--force", "--annotate", "--message", "v1.2.3", "v1.2.3")
            for release in ("tagged", "trial"):
                found = list(faults(git, "1.2.3", repository, release))
                if (not found) != expected:
                    failed.append(f"release dated {day}, committed {committed}, {release}: expected to "
                                  f"{'pass' if expected else 'fail'}, got {found or 'no fault'}")
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--git", default="git")
    parser.add_argument("--cases", action="store_true")
    parser.add_argument("--release", choices=("tagged", "trial"))
    parser.add_argument("version", nargs="?")
    parser.add_argument("source", nargs="?")
    options = parser.parse_args()
    if options.cases:
        found = try_cases(options.git)
    elif options.source:
        found = list(faults(options.git, options.version, options.source, options.release))
    else:
        parser.error("give VERSION and SOURCE, or --cases")
    if found:
        sys.exit("\n".join(found))


if __name__ == "__main__":
    main()
