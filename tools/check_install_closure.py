#!/usr/bin/env python3
"""Checks that scripts/install-deps.sh installs every Debian package that building, running
and testing take from the system. Two checks:

configure  Configures the source tree into a scratch directory with a JSON trace and maps
           every file under /usr that CMake read to its Debian package.
programs   Reads the sources (tests, benchmarks, fuzz targets, tools, scripts, src, the CMake
           files and .ci/run) for every outside program they start: popen, system, the exec
           and posix_spawn calls, QProcess, the tests' runCommand and commandOutput, Python's
           subprocess, COMMAND in CMake, and each command of a shell script. Each program is
           looked up in the system's bin directories and mapped to its Debian package. A test
           file must also declare each program it starts, with that package, in
           TALLYMOOR_REQUIRE_PROGRAMS (tests/support/required_programs.h). A start whose
           program the reading cannot tell (a command held in a variable) must be in
           REVIEWED_STARTS below, which says what it starts.

Each package found must be named in install-deps.sh or be a dependency of one named there
(recursively, without recommends, read from dpkg's database of installed packages), or be
one that every Debian system has (Essential: yes or Priority: required). A package that is
merely present on this machine is caught here. All file-to-package look-ups of a check are
one dpkg -S call. Prints "ok: ..." and exits 0, or names what is missing and exits 1.

Usage: check_install_closure.py SOURCE_DIR [--check configure|programs|all]
                                [--install-script PATH] [--list]
--install-script reads the package list from PATH instead of SOURCE_DIR/scripts/install-deps.sh.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the checkout
from debian_packages import (dependency_closure, installed_packages, named_packages, owners_of,
                             spellings_of, system_path_of)
from program_starts import scan_sources

# Starts whose program is held in a variable, reviewed by hand: (file, the expression that
# names the program) -> (what it starts, how). "own": the project's own programs or scripts;
# "wrapper": a function that runs the command its callers write out (their calls are read);
# "prefix": a runner put before the command that follows it, which is read as well.
REVIEWED_STARTS = {
    ("tests/support/run_command.h", '(command+"2>&1").c_str()'): ("runCommand", "wrapper"),
    ("tests/process/program_process_test.cpp", "command.c_str()"): ("commandOutput", "wrapper"),
    ("tests/process/program_process_test.cpp", "program.c_str()"):
        ("brookfell and Ravelin from the build", "own"),
    ("scripts/fuzz.sh", "$fuzzer"): ("the fuzz targets from the fuzz build", "own"),
    ("scripts/install-deps.sh", "${run_as_root[@]}"): ("sudo", "prefix"),
}

# Programs a script starts only after it found them, saying what to do without them.
OPTIONAL_PROGRAMS = {
    "sudo": "scripts/install-deps.sh uses it only when not root, and says what to run as root "
            "when it is missing",
}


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


def check_configure(source_dir, closure):
    owners = {}
    for path, packages in owners_of(files_read_by_configure(source_dir)).items():
        for package in packages:
            owners.setdefault(package, path)
    if not owners:
        return ["configure read no packaged file: the check itself failed"], ""
    missing = sorted(p for p in owners if p not in closure)
    if missing:
        return ["install-deps.sh misses: " + ", ".join(
            f"{p} (for {os.path.basename(owners[p])})" for p in missing)], ""
    return [], f"the {len(owners)} packages whose files configure reads are all installed"


def check_programs(source_dir, installed, closure, listing=False):
    starts = scan_sources(source_dir, REVIEWED_STARTS)
    problems = list(starts.unreadable)
    paths = {}
    for program in sorted(starts.programs):
        if program in OPTIONAL_PROGRAMS:
            continue
        path = system_path_of(program)
        if path:
            paths[program] = path
    owners = owners_of([spelling for path in paths.values() for spelling in spellings_of(path)])
    package_of = {}
    for program in sorted(starts.programs):
        if program in OPTIONAL_PROGRAMS:
            continue
        where = ", ".join(starts.programs[program][:3])
        if program not in paths:
            problems.append(f"{program} (started in {where}) is in no system bin directory: "
                            "install its Debian package and name it in install-deps.sh")
            continue
        packages = next((owners[s] for s in spellings_of(paths[program]) if s in owners), set())
        if not packages:
            problems.append(f"{program} ({paths[program]}, started in {where}) belongs to no "
                            "Debian package")
            continue
        package_of[program] = sorted(packages)[0]
        if not any(p in closure or installed.get(p, (0, 0, False))[2] for p in packages):
            problems.append(f"{program} (started in {where}) comes from "
                            f"{', '.join(sorted(packages))}, which install-deps.sh neither "
                            "names nor pulls in")
    # Each test file declares the programs it starts, with their packages.
    for path, programs in sorted(starts.by_file.items()):
        if not path.startswith("tests/"):
            continue
        declared = starts.declared.get(path, {})
        for program, line in sorted(programs.items()):
            package = package_of.get(program)
            if package is None or installed.get(package, (0, 0, False))[2]:
                continue
            if program not in declared:
                problems.append(
                    f"{path}:{line} starts {program} but does not declare it: add "
                    f'{{"{program}", "<its package>"}} to TALLYMOOR_REQUIRE_PROGRAMS at the '
                    "start of the test")
    for path, declarations in sorted(starts.declared.items()):
        for program, (package, line) in sorted(declarations.items()):
            owner = package_of.get(program)
            if owner and owner not in dependency_closure({package}, installed):
                problems.append(f"{path}:{line} declares {program} from {package}; it comes "
                                f"from {owner}")
    if listing:
        for program in sorted(starts.programs):
            print(f"{program}\t{package_of.get(program, '-')}\t"
                  f"{' '.join(starts.programs[program])}")
    if problems:
        return problems, ""
    return [], (f"the {len(package_of)} outside programs that the sources start come from "
                f"{len(set(package_of.values()))} packages that install-deps.sh installs or "
                "every Debian system has")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source_dir", nargs="?", default=os.getcwd())
    parser.add_argument("--check", choices=["configure", "programs", "all"], default="all")
    parser.add_argument("--install-script")
    parser.add_argument("--list", action="store_true",
                        help="print each program found, its package and where it is started")
    arguments = parser.parse_args()
    source_dir = os.path.abspath(arguments.source_dir)
    script = arguments.install_script or os.path.join(source_dir, "scripts", "install-deps.sh")
    with open(script) as f:
        named = named_packages(f.read())
    if not named:
        print(f"no package list found in {script}")
        return 1
    installed = installed_packages()
    closure = dependency_closure(named, installed)
    problems, found = [], []
    if arguments.check in ("configure", "all"):
        failed, said = check_configure(source_dir, closure)
        problems += failed
        found.append(said)
    if arguments.check in ("programs", "all"):
        failed, said = check_programs(source_dir, installed, closure, arguments.list)
        problems += failed
        found.append(said)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: " + "; ".join(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
