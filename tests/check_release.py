#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""packaging/check-release's checks that need no build, on a tiny release
it makes: a source package of a tree that holds a copy of the script, one
package, the record, SHA256SUMS, and signatures by a throwaway key. As
made, the release passes; each fault of the table, planted in a copy,
fails in the words that name it. A record whose tools are not here ends
it unreproduced, naming both versions, and without a keyring it says
that no signature was checked.

    check_release.py CHECK_RELEASE
"""

import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

sys.dont_write_bytecode = True
from checks import check, judge  # noqa: E402

VERSION = "1.0.0"
SOURCE_PACKAGE = f"please-{VERSION}.tar.gz"
PACKAGE = f"please-{VERSION}-linux-x64.deb"
RECORD = f"please-{VERSION}.buildinfo"


def installed_version(package):
    return subprocess.run(["dpkg-query", "--show", "--showformat=${Version}", package],
                          check=True, capture_output=True, text=True).stdout


def sign(home, data, output):
    subprocess.run(["gpg", "--homedir", home, "--batch", "--yes", "--quiet", "--armor", "--detach-sign",
                    "--output", output, data], check=True)


def make_key(home, name, keyring):
    os.mkdir(home, 0o700)
    subprocess.run(["gpg", "--homedir", home, "--batch", "--quiet", "--passphrase", "",
                    "--quick-generate-key", f"{name} <{name}@please.invalid>", "ed25519", "sign", "1d"], check=True)
    with open(keyring, "wb") as file:
        subprocess.run(["gpg", "--homedir", home, "--export"], stdout=file, check=True)


def write(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def make_release(work, script, tools, keys):
    """In WORK, a tree and its release: the tree's source package, a
    package, the record naming TOOLS, SHA256SUMS, the signatures by the key
    in KEYS/maintainer."""
    tree, release = os.path.join(work, "tree", f"please-{VERSION}"), os.path.join(work, "release")
    os.makedirs(os.path.join(tree, "packaging"))
    os.mkdir(release)
    shutil.copy(script, os.path.join(tree, "packaging", "check-release"))
    write(os.path.join(tree, "README.md"), "please\n")
    with tarfile.open(os.path.join(release, SOURCE_PACKAGE), "w:gz") as archive:
        archive.add(tree, f"please-{VERSION}")
    write(os.path.join(release, PACKAGE), "a package\n")
    write(os.path.join(release, RECORD), f'Source: please\nEnvironment:\n SOURCE_DATE_EPOCH="1"\n'
          f"Files:\n {SOURCE_PACKAGE}\nInstalled-Build-Depends:\n dpkg (= {installed_version('dpkg')})\n\n"
          f"Preset: linux-musl\nFiles:\n {PACKAGE}\nInstalled-Build-Depends:\n {tools}\n")
    with open(os.path.join(release, "SHA256SUMS"), "w") as file:
        subprocess.run(["sha256sum", "--", SOURCE_PACKAGE, PACKAGE, RECORD], cwd=release, stdout=file, check=True)
    for name in ("SHA256SUMS", SOURCE_PACKAGE):
        sign(os.path.join(keys, "maintainer"), os.path.join(release, name), os.path.join(release, name + ".asc"))
    return tree, release


def run(tree, release, *options):
    return subprocess.run([sys.executable, os.path.join(tree, "packaging", "check-release"), *options, release],
                          capture_output=True, text=True)


def change_byte(name):
    def plant(tree, release, keys):
        with open(os.path.join(release, name), "r+b") as file:
            byte = file.read(1)
            file.seek(0)
            file.write(bytes([byte[0] ^ 1]))
    return plant


def change_digest(tree, release, keys):
    path = os.path.join(release, "SHA256SUMS")
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    lines = [("0" if line[0] != "0" else "1") + line[1:] if line.endswith(PACKAGE) else line for line in lines]
    write(path, "\n".join(lines) + "\n")


def signed_by_another(name):
    def plant(tree, release, keys):
        sign(os.path.join(keys, "another"), os.path.join(release, name), os.path.join(release, name + ".asc"))
    return plant


def signature_of_other_bytes(tree, release, keys):
    other = os.path.join(release, "other")
    write(other, "not SHA256SUMS\n")
    sign(os.path.join(keys, "maintainer"), other, os.path.join(release, "SHA256SUMS.asc"))
    os.remove(other)


def remove(name):
    def plant(tree, release, keys):
        os.remove(os.path.join(release, name))
    return plant


def in_tree(change):
    def plant(tree, release, keys):
        change(tree)
    return plant


FAULTS = {
    "a package changed by one byte": (f"{PACKAGE}: FAILED", change_byte(PACKAGE)),
    "a digest changed in SHA256SUMS": ("SHA256SUMS.asc: BAD signature", change_digest),
    "a file SHA256SUMS names missing": (f"{PACKAGE}: FAILED open or read", remove(PACKAGE)),
    "SHA256SUMS.asc by another key": ("SHA256SUMS: no good signature", signed_by_another("SHA256SUMS")),
    "the source package signed by another key": (f"{SOURCE_PACKAGE}: no good signature",
                                                 signed_by_another(SOURCE_PACKAGE)),
    "SHA256SUMS.asc over other bytes": ("SHA256SUMS.asc: BAD signature", signature_of_other_bytes),
    "no SHA256SUMS.asc": ("SHA256SUMS: no good signature", remove("SHA256SUMS.asc")),
    "a file of the tree changed": ("README.md differs",
                                   in_tree(lambda tree: write(os.path.join(tree, "README.md"), "pleas\n"))),
    "a file the source package lacks": ("build is not in the source package",
                                        in_tree(lambda tree: os.mkdir(os.path.join(tree, "build")))),
}


def main():
    script, = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        keys, made = os.path.join(folder, "keys"), os.path.join(folder, "made")
        os.mkdir(keys)
        for name in ("maintainer", "another"):
            make_key(os.path.join(keys, name), name, os.path.join(keys, name + ".gpg"))
        keyring = os.path.join(keys, "maintainer.gpg")
        try:
            tree, release = make_release(made, script, f"dpkg (= {installed_version('dpkg')})", keys)

            def plant_and_check(plant):
                work = os.path.join(folder, "planted")
                shutil.rmtree(work, ignore_errors=True)
                shutil.copytree(made, work)
                tree, release = os.path.join(work, "tree", f"please-{VERSION}"), os.path.join(work, "release")
                if plant:
                    plant(tree, release, keys)
                checked = run(tree, release, "--no-build", "--keyring", keyring)
                check(checked.returncode == 0, checked.stdout + checked.stderr)
            wrong = judge(FAULTS, plant_and_check)

            unsigned = run(tree, release, "--no-build")
            if unsigned.returncode != 0 or "no signature was checked" not in unsigned.stdout:
                wrong.append(f"without a keyring: {unsigned.stdout + unsigned.stderr}")
            tree, release = make_release(os.path.join(folder, "other"), script, "dpkg (= 0.1~another)", keys)
            unreproduced = run(tree, release, "--keyring", keyring)
            print(unreproduced.stdout + unreproduced.stderr)
            if unreproduced.returncode == 0 or "dpkg: 0.1~another built the release" not in unreproduced.stdout \
                    or "cannot be trusted either way" not in unreproduced.stderr:
                wrong.append("a record whose dpkg is another version is not named, with both versions, untrusted")
        finally:
            for name in ("maintainer", "another"):
                subprocess.run(["gpgconf", "--homedir", os.path.join(keys, name), "--kill", "all"])
    if wrong:
        sys.exit("; ".join(wrong))


if __name__ == "__main__":
    main()
