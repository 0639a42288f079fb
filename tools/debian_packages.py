"""The Debian packages of this machine, read from dpkg's own database: which packages an
install script names, what they pull in, which package a file or a program belongs to."""
import os
import re
import subprocess

# Where Debian's packages put programs; a program found only elsewhere (/usr/local, a
# version manager's shims) comes from no package.
SYSTEM_BIN_DIRS = ["/usr/sbin", "/usr/bin", "/sbin", "/bin"]


def named_packages(script_text):
    body = " ".join(re.findall(r"packages=\(([^)]*)\)", script_text, re.S))
    body = re.sub(r"#[^\n]*", " ", body)
    return set(re.findall(r"[a-z0-9][a-z0-9.+-]+", body))


def installed_packages():
    """name -> (dependency names, provided names, present on every Debian system) of every
    installed package, from dpkg's own database, so the check needs no package lists."""
    result = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${Package}\t${Status}\t${Pre-Depends}, ${Depends}\t${Provides}\t${Essential}\t"
         "${Priority}\n"],
        capture_output=True, text=True)
    packages = {}
    for line in result.stdout.splitlines():
        name, status, depends, provides, essential, priority = (line.split("\t") + [""] * 6)[:6]
        if "install ok installed" not in status:
            continue
        names = lambda text: {re.split(r"[\s(:]", part.strip())[0]
                              for part in re.split(r"[,|]", text) if part.strip()}
        packages[name] = (names(depends), names(provides),
                          essential == "yes" or priority == "required")
    return packages


def dependency_closure(packages, installed):
    providers = {}
    for name, (_, provides, _) in installed.items():
        for virtual in provides:
            providers.setdefault(virtual, set()).add(name)
    closure, pending = set(), list(packages)
    while pending:
        name = pending.pop()
        if name in closure:
            continue
        closure.add(name)
        for dependency in installed.get(name, (set(), set(), False))[0]:
            pending.extend(providers.get(dependency, set()) | ({dependency} & installed.keys()))
    return closure


def owners_of(paths):
    """path -> the packages that own it, for every path dpkg knows (one dpkg -S call)."""
    owners = {}
    if not paths:
        return owners
    result = subprocess.run(["dpkg", "-S"] + sorted(set(paths)), capture_output=True,
                            text=True)
    for line in result.stdout.splitlines():
        if line.startswith("diversion "):
            continue
        packages, _, path = line.partition(": ")
        owners.setdefault(path.strip(), set()).update(
            name.split(":")[0].strip() for name in packages.split(", "))
    return owners


def system_path_of(program):
    if program.startswith("/"):
        return program if os.access(program, os.X_OK) else None
    for directory in SYSTEM_BIN_DIRS:
        candidate = os.path.join(directory, program)
        if os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            return candidate
    return None


def spellings_of(path):
    """The names dpkg may know a program's file by: as found, its other spelling on a merged
    /usr, and the file a symbolic link leads to (an alternative's real program)."""
    names = []
    for name in (path, os.path.realpath(path)):
        names.append(name)
        for short, long in (("/bin/", "/usr/bin/"), ("/sbin/", "/usr/sbin/"),
                            ("/lib/", "/usr/lib/")):
            if name.startswith(long):
                names.append(short + name[len(long):])
            elif name.startswith(short):
                names.append(long + name[len(short):])
    return list(dict.fromkeys(names))
