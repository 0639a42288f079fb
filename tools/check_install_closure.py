#!/usr/bin/env python3
"""Checks that scripts/install-deps.sh installs every Debian package whose files the CMake
configure step reads from the system.

Configures the source tree into a scratch directory with a JSON trace, maps every file under
/usr that CMake read to its Debian package (one dpkg -S call), and checks that each is named
in install-deps.sh or is a dependency of one named there (recursively, without recommends,
read from dpkg's database of installed packages). A package that is merely present on this machine is caught here.
Prints "ok: ..." and exits 0, or names the missing packages and exits 1.

Usage: check_install_closure.py SOURCE_DIR"""
import json
import os
import re
import subprocess
import sys
import tempfile


def named_packages(script_text):
    body = " ".join(re.findall(r"packages=\(([^)]*)\)", script_text, re.S))
    return set(re.findall(r"[a-z0-9][a-z0-9.+-]+", body))


def installed_packages():
    """name -> (dependency names, provided names) of every installed package, from dpkg's own
    database, so the check needs no package lists."""
    result = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${Status}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
        capture_output=True, text=True)
    packages = {}
    for line in result.stdout.splitlines():
        name, status, depends, provides = (line.split("\t") + ["", "", ""])[:4]
        if "install ok installed" not in status:
            continue
        names = lambda text: {re.split(r"[\s(:]", part.strip())[0]
                              for part in re.split(r"[,|]", text) if part.strip()}
        packages[name] = (names(depends), names(provides))
    return packages


def dependency_closure(packages):
    installed = installed_packages()
    providers = {}
    for name, (_, provides) in installed.items():
        for virtual in provides:
            providers.setdefault(virtual, set()).add(name)
    closure, pending = set(), list(packages)
    while pending:
        name = pending.pop()
        if name in closure:
            continue
        closure.add(name)
        for dependency in installed.get(name, (set(), set()))[0]:
            pending.extend(providers.get(dependency, set()) | ({dependency} & installed.keys()))
    return closure


def files_read_by_configure(source_dir):
    with tempfile.TemporaryDirectory() as scratch:
        trace = os.path.join(scratch, "trace.json")
        subprocess.run(["cmake", "-S", source_dir, "-B", os.path.join(scratch, "build"),
                        "-G", "Ninja", "--trace-format=json-v1", "--trace-redirect=" + trace],
                       capture_output=True, text=True)
        files = set()
        with open(trace) as lines:
            for line in lines:
                try:
                    name = json.loads(line).get("file")
                except ValueError:
                    continue
                if name and name.startswith("/usr/"):
                    files.add(os.path.realpath(name))
        return files


def owners_of(files):
    owners = {}
    if not files:
        return owners
    result = subprocess.run(["dpkg", "-S"] + sorted(files), capture_output=True, text=True)
    for line in result.stdout.splitlines():
        package, _, path = line.partition(": ")
        for name in package.split(", "):
            owners.setdefault(name.split(":")[0].strip(), path.strip())
    return owners


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    with open(os.path.join(source_dir, "scripts", "install-deps.sh")) as script:
        named = named_packages(script.read())
    if not named:
        print("no package list found in scripts/install-deps.sh")
        return 1
    closure = dependency_closure(named)
    owners = owners_of(files_read_by_configure(source_dir))
    if not owners:
        print("configure read no packaged file: the check itself failed")
        return 1
    missing = sorted(p for p in owners if p not in closure)
    if missing:
        print("install-deps.sh misses: " +
              ", ".join(f"{p} (for {os.path.basename(owners[p])})" for p in missing))
        return 1
    print(f"ok: the {len(owners)} packages whose files configure reads are all installed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
