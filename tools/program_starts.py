"""Reads the project's sources for the outside programs they start: popen, system, the exec
and posix_spawn calls, QProcess and reviewed wrappers in C++; subprocess and os calls in
Python; COMMAND in CMake; each command of a shell script, with its pipes, substitutions,
runners (env, sudo, xvfb-run ...) and trap and "bash -c" texts."""
import bisect
import os
import re
import shlex

# The folders whose files start programs; tests/fixtures holds data only.
SCANNED = ["tests", "benchmarks", "fuzz", "tools", "scripts", "src", "cmake", ".ci"]
SKIPPED = ["tests/fixtures"]

# Calls that start a shell command given as their first argument (and the reviewed wrappers
# of REVIEWED_STARTS).
SHELL_COMMAND_CALLS = {"popen", "system"}
# Calls that start the program their argument names (the index of that argument).
PROGRAM_CALLS = {"execl": 0, "execlp": 0, "execle": 0, "execv": 0, "execvp": 0, "execvpe": 0,
                 "execve": 0, "posix_spawn": 1, "posix_spawnp": 1}
QPROCESS_CALLS = {"start", "startDetached", "execute"}
LIBRARY_CALLS = {"popen", "system"} | set(PROGRAM_CALLS)

SHELL_BUILTINS = set("""
: . [ [[ ]] alias bg bind break builtin caller cd command compgen complete continue declare
dirs disown echo enable eval exec exit export false fc fg getopts hash help history jobs kill
let local logout mapfile popd printf pushd pwd read readarray readonly return set shift shopt
source suspend test times trap true type typeset ulimit umask unalias unset wait
""".split())
SHELL_KEYWORDS_BEFORE_COMMAND = {"if", "then", "else", "elif", "do", "while", "until", "!", "{",
                                 "}", "time", "fi", "done", "esac"}
# Runners whose next word is the program they run.
RUNNER_PREFIXES = {"exec", "command", "env", "sudo", "nice", "nohup", "time", "timeout",
                   "xvfb-run", "stdbuf"}
XVFB_RUN_OPTIONS_WITH_VALUE = {"-s", "--server-args", "-n", "--server-num", "-e",
                               "--error-file", "-f", "--auth-file", "-p", "--xauth-protocol",
                               "-w", "--wait"}
PLACEHOLDER = "@@V@@"


class Starts:
    """What the sources start: program -> the places, the starts whose program cannot be
    read, and the programs each test file declares."""

    def __init__(self, reviewed_starts):
        self.reviewed_starts = reviewed_starts
        self.programs = {}      # name -> ["file:line", ...]
        self.by_file = {}       # file -> {name: line}
        self.unreadable = []    # "file:line: what"
        self.declared = {}      # file -> {name: (package, line)}
        self.wrappers = set()   # reviewed wrapper functions whose calls are read
        self.reviewed_seen = set()

    def reviewed(self, path, key):
        """The REVIEWED_STARTS entry of that start, if any."""
        entry = self.reviewed_starts.get((path, key))
        if entry:
            self.reviewed_seen.add((path, key))
        return entry

    def add(self, name, path, line):
        self.programs.setdefault(name, []).append(f"{path}:{line}")
        self.by_file.setdefault(path, {}).setdefault(name, line)


def source_files(source_dir):
    for top in SCANNED:
        for root, dirs, files in os.walk(os.path.join(source_dir, top)):
            relative_root = os.path.relpath(root, source_dir)
            dirs[:] = sorted(d for d in dirs
                             if os.path.join(relative_root, d) not in SKIPPED)
            for name in sorted(files):
                yield os.path.relpath(os.path.join(root, name), source_dir)
    for name in ["CMakeLists.txt"]:
        if os.path.exists(os.path.join(source_dir, name)):
            yield name


def kind_of(path, text):
    name = os.path.basename(path)
    if name.endswith((".cpp", ".cc", ".h", ".hpp")):
        return "cpp"
    if name.endswith(".py"):
        return "python"
    if name == "CMakeLists.txt" or name.endswith(".cmake"):
        return "cmake"
    first = text.split("\n", 1)[0]
    if name.endswith(".sh") or (first.startswith("#!") and re.search(r"\b(ba|da)?sh\b", first)):
        return "shell"
    return None


def own_programs(source_dir, files):
    """The names of the project's own programs: its CMake targets."""
    names = set()
    for path in files:
        if kind_of(path, "") == "cmake":
            with open(os.path.join(source_dir, path), errors="replace") as f:
                names.update(re.findall(
                    r"(?:add_executable|add_custom_target|tallymoor_tests)\(\s*([\w.+-]+)",
                    f.read()))
    return names


# Shell commands

def shell_tokens(text, first_line=1):
    """(token, line) pairs of a shell text, with a "\\n" token after each logical line."""
    tokens = []
    pending, pending_line = "", first_line
    for number, line in enumerate(text.split("\n"), first_line):
        if not pending:
            pending_line = number
        pending += line
        if pending.endswith("\\"):
            pending = pending[:-1] + " "
            continue
        lexer = shlex.shlex(pending, posix=True, punctuation_chars=";&|()<>")
        lexer.whitespace_split = True
        try:
            words = list(lexer)
        except ValueError:  # a quote that goes on on the next line
            pending += "\n"
            continue
        tokens.extend((word, pending_line) for word in words)
        tokens.append(("\n", pending_line))
        pending = ""
    return tokens


SEPARATORS = {";", "&", "&&", "|", "||", "|&", "(", ")", "\n", ";;", ";&", ";;&"}


def is_assignment(word):
    return re.match(r"^[A-Za-z_]\w*(\[[^]]*\])?\+?=", word) is not None


def substitutions(word):
    """The commands inside $( ... ) of a word."""
    found, at = [], word.find("$(")
    while at >= 0:
        depth, end = 0, at + 1
        while end < len(word):
            depth += {"(": 1, ")": -1}.get(word[end], 0)
            if depth == 0:
                break
            end += 1
        found.append(word[at + 2:end])
        at = word.find("$(", end)
    return found


def shell_commands(tokens):
    """The command words of a token list: (word, line, the words after it)."""
    commands = []
    expect, case_patterns, i = True, False, 0
    while i < len(tokens):
        word, line = tokens[i]
        if word not in SEPARATORS:
            for inner in substitutions(word):
                commands.extend(shell_commands(shell_tokens(inner, line)))
        if case_patterns:  # "pattern | pattern)" up to its ")", or the end of the case
            if word == "esac":
                case_patterns = False
            elif word == ")":
                case_patterns, expect = False, True
            i += 1
            continue
        if word in (";;", ";&", ";;&"):
            case_patterns = True
        if word in SEPARATORS:
            expect = True
            i += 1
            continue
        if not expect:
            i += 1
            continue
        following = tokens[i + 1][0] if i + 1 < len(tokens) else ""
        if is_assignment(word):
            if word.endswith("=") and following == "(":  # an array: skip its elements
                while i < len(tokens) and tokens[i][0] != ")":
                    i += 1
            i += 1
            continue
        if word.isdigit() and following in ("<", ">", ">>", ">&", "<&"):
            i += 3
            continue
        if word in ("<", ">", ">>", "&>", ">&", "<&", "<<<"):
            i += 2
            continue
        if word in SHELL_KEYWORDS_BEFORE_COMMAND:
            i += 1
            continue
        if word == "case":
            while i < len(tokens) and tokens[i][0] != "in":
                i += 1
            case_patterns = True
            i += 1
            continue
        if word in ("for", "select", "function") or (following == "(" and i + 2 < len(tokens)
                                                    and tokens[i + 2][0] == ")"):
            while i < len(tokens) and tokens[i][0] not in ("\n", ";", "{"):
                i += 1
            continue
        rest = []
        j = i + 1
        while j < len(tokens) and tokens[j][0] not in SEPARATORS:
            rest.append(tokens[j][0])
            j += 1
        commands.append((word, line, rest))
        expect = False
        i += 1
    return commands


def started_by_shell_text(text, first_line, path, starts, own, functions=(), key=None):
    """Adds the programs a shell text starts to `starts`; `key` names the text in
    REVIEWED_STARTS when its program is held in a variable (each command word otherwise)."""
    pending = shell_commands(shell_tokens(text, first_line))
    while pending:
        word, line, rest = pending.pop(0)
        if word in functions or word in SHELL_BUILTINS - {"exec", "command"}:
            if word == "trap" and rest:
                pending[:0] = shell_commands(shell_tokens(rest[0], line))
            continue
        program = program_of_word(word, path, line, starts, own, key)
        if program == "prefix" or program in RUNNER_PREFIXES:
            if word == "command" and rest and rest[0] in ("-v", "-V"):
                continue
            if program not in ("prefix", "exec", "command", "time"):
                starts.add(program, path, line)
            words = rest
            while words and (words[0].startswith("-") or is_assignment(words[0])
                             or re.fullmatch(r"[\d.]+[smhd]?", words[0])):
                takes_value = program == "xvfb-run" and words[0] in XVFB_RUN_OPTIONS_WITH_VALUE
                words = words[2:] if takes_value else words[1:]
            if words:
                pending.insert(0, (words[0], line, words[1:]))
            continue
        if program in ("bash", "sh", "dash") and len(rest) >= 2 and rest[0] == "-c":
            pending[:0] = shell_commands(shell_tokens(rest[1], line))
        if program:
            starts.add(program, path, line)


def program_of_word(word, path, line, starts, own, key=None):
    """The program a command word names: its name, "prefix" for a reviewed runner, or None
    for the project's own programs; an unreadable one is recorded."""
    if PLACEHOLDER in word or "$" in word:
        if "/" in word and (word.startswith(PLACEHOLDER) or word.startswith("$")):
            return None  # a path inside the checkout or the build
        reviewed = starts.reviewed(path, key or word)
        if reviewed is None:
            starts.unreadable.append(
                f"{path}:{line}: starts a program the check cannot read ({key or word}); "
                "write the program out there, or add the start to REVIEWED_STARTS in "
                "tools/check_install_closure.py")
            return None
        what, how = reviewed
        if how != "prefix":
            return None
        starts.add(what, path, line)
        return "prefix"
    if "/" in word:
        return word if word.startswith(("/usr/", "/bin/", "/sbin/")) else None
    if word in own or not re.fullmatch(r"[\w.+-]+", word):
        return None
    return word


# C++

CPP_TOKEN = re.compile(r"""
   (?P<comment>//[^\n]*|/\*.*?\*/)
  |(?P<raw>(?:u8|[uUL])?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")
  |(?P<string>(?:u8|[uUL])?"(?P<body>(?:[^"\\\n]|\\.)*)")
  |(?P<char>(?:u8|[uUL])?'(?:[^'\\\n]|\\.)*')
  |(?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  |(?P<ident>[A-Za-z_]\w*)
  |(?P<punct>::|->|<<|>>|&&|\|\||[^\s\w])
  |(?P<space>\s+)
""", re.S | re.X)

CPP_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'",
               "a": "\a", "b": "\b", "f": "\f", "v": "\v", "?": "?"}


def cpp_string_value(body):
    return re.sub(r"\\(x[0-9a-fA-F]+|[0-7]{1,3}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x"
                  else chr(int(m.group(1), 8)) if m.group(1)[0].isdigit()
                  else CPP_ESCAPES.get(m.group(1), m.group(1)), body)


def cpp_tokens(text):
    """(kind, value, line) of every token but comments and spaces; a string's value is its
    contents."""
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
    tokens = []
    for m in CPP_TOKEN.finditer(text):
        kind = next(k for k in ("comment", "raw", "string", "char", "number", "ident", "punct",
                                "space") if m.group(k) is not None)
        if kind in ("comment", "space"):
            continue
        line = bisect.bisect_right(line_starts, m.start())
        if kind == "raw":
            tokens.append(("string", m.group("rawbody"), line))
        elif kind == "string":
            tokens.append(("string", cpp_string_value(m.group("body")), line))
        else:
            tokens.append((kind, m.group(0), line))
    return tokens


# Words that only convert or wrap a command text; they stand for no part of it.
CPP_TEXT_WRAPPERS = {"std", "string", "string_view", "c_str", "data", "const_cast", "char"}


def cpp_arguments(tokens, open_at):
    """The arguments of the call whose "(" is at `open_at` (lists of tokens), and the index
    after its ")"."""
    args, current, depth, i = [], [], 0, open_at
    while i < len(tokens):
        value = tokens[i][1] if tokens[i][0] == "punct" else None
        if value in ("(", "[", "{"):
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif value in (")", "]", "}"):
            depth -= 1
            if depth == 0:
                if current:
                    args.append(current)
                return args, i + 1
        elif value == "," and depth == 1:
            args.append(current)
            current = []
            i += 1
            continue
        current.append(tokens[i])
        i += 1
    return args, i


def cpp_text_of(argument):
    """A command text from an argument: its string literals as they are, everything else a
    placeholder."""
    text, last_was_value = "", False
    for kind, value, _ in argument:
        if kind == "string":
            text += value
            last_was_value = False
        elif kind in ("ident", "number") and value not in CPP_TEXT_WRAPPERS:
            if not last_was_value:
                text += PLACEHOLDER
            last_was_value = True
    return text


def cpp_expression(argument):
    return "".join(f'"{v}"' if k == "string" else v for k, v, _ in argument).replace(" ", "")


def scan_cpp(path, text, starts, own):
    tokens = cpp_tokens(text)
    uses_qprocess = "QProcess" in text
    for i, (kind, value, line) in enumerate(tokens):
        if kind != "ident" or i + 1 >= len(tokens) or tokens[i + 1][1] != "(":
            continue
        if value == "TALLYMOOR_REQUIRE_PROGRAMS":
            args, _ = cpp_arguments(tokens, i + 1)
            for argument in args:
                strings = [v for k, v, _ in argument if k == "string"]
                if len(strings) == 2:
                    starts.declared.setdefault(path, {})[strings[0]] = (strings[1], line)
            continue
        is_shell = value in SHELL_COMMAND_CALLS or value in starts.wrappers
        is_program = value in PROGRAM_CALLS or (uses_qprocess and value in QPROCESS_CALLS)
        if not (is_shell or is_program):
            continue
        before = tokens[i - 1] if i > 0 else ("punct", ";", line)
        if before[1] in (".", "->") and not (uses_qprocess and value in QPROCESS_CALLS):
            continue  # a member of that name
        if value in LIBRARY_CALLS and before[1] == "::" and i > 1 and \
                tokens[i - 2][0] == "ident" and tokens[i - 2][1] != "std":
            continue  # another class's function of that name
        if (before[0] == "ident" and before[1] not in ("return", "else", "do", "throw")) or \
                before[1] == ">":
            continue  # its declaration or definition
        args, _ = cpp_arguments(tokens, i + 1)
        index = PROGRAM_CALLS.get(value, 0)
        if len(args) <= index:
            continue
        argument = args[index]
        expression = cpp_expression(argument)
        if is_program:
            if len(argument) == 1 and argument[0][0] == "string":
                program = program_of_word(argument[0][1], path, line, starts, own)
                if program:
                    starts.add(program, path, line)
                continue
            reviewed = starts.reviewed(path, expression)
            if reviewed is None:
                starts.unreadable.append(
                    f"{path}:{line}: starts a program the check cannot read ({expression}); "
                    "write the program out there, or add the start to REVIEWED_STARTS in "
                    "tools/check_install_closure.py")
            continue
        started_by_shell_text(cpp_text_of(argument), line, path, starts, own, key=expression)


# Python and CMake

def scan_python(path, text, starts, own):
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
    for m in re.finditer(r"\b(subprocess\.(?:run|call|check_call|check_output|Popen)|"
                         r"os\.(?:system|popen|exec\w*|spawn\w*))\(\s*", text):
        line = bisect.bisect_right(line_starts, m.start())
        rest = text[m.end():]
        literal = re.match(r"""\[\s*[rbf]?(["'])(.*?)\1""", rest) if \
            m.group(1).startswith("subprocess") else re.match(r"""[rbf]?(["'])(.*?)\1""", rest)
        if literal is None:
            expression = re.match(r"[^,)]*", rest).group(0).replace(" ", "")
            if not starts.reviewed(path, expression):
                starts.unreadable.append(
                    f"{path}:{line}: {m.group(1)}({expression}) starts a program the check "
                    "cannot read; write it out, or add it to REVIEWED_STARTS in "
                    "tools/check_install_closure.py")
            continue
        if m.group(1).startswith("subprocess") or m.group(1).startswith("os.exec") or \
                m.group(1).startswith("os.spawn"):
            program = program_of_word(literal.group(2), path, line, starts, own)
            if program:
                starts.add(program, path, line)
        else:
            started_by_shell_text(literal.group(2), line, path, starts, own)


def scan_cmake(path, text, starts, own):
    text = re.sub(r"#[^\n]*", "", text)
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
    for m in re.finditer(r"\bCOMMAND\s+(\S+)", text):
        word = m.group(1).strip('"')
        line = bisect.bisect_right(line_starts, m.start())
        if word == "${CMAKE_COMMAND}":
            starts.add("cmake", path, line)
        elif word.startswith("$<TARGET_FILE") or word in own:
            continue
        elif word.startswith("${"):
            if not starts.reviewed(path, word):
                starts.unreadable.append(
                    f"{path}:{line}: COMMAND {word} starts a program the check cannot read; "
                    "add it to REVIEWED_STARTS in tools/check_install_closure.py")
        elif re.fullmatch(r"[\w.+-]+", word):
            starts.add(word, path, line)


def scan_sources(source_dir, reviewed_starts):
    """What the sources start; `reviewed_starts` says what the starts that name their program
    in a variable start: (file, expression) -> (what, "own", "wrapper" or "prefix")."""
    files = list(source_files(source_dir))
    own = own_programs(source_dir, files)
    starts = Starts(reviewed_starts)
    starts.wrappers = {what for (what, how) in reviewed_starts.values() if how == "wrapper"}
    texts = {}
    for path in files:
        if "." in os.path.basename(path) and kind_of(path, "") is None:
            continue  # data: texts, templates, seeds
        try:
            with open(os.path.join(source_dir, path), encoding="utf-8", errors="replace") as f:
                texts[path] = f.read()
        except OSError:
            continue
    for path, text in texts.items():
        kind = kind_of(path, text)
        if kind == "cpp":
            scan_cpp(path, text, starts, own)
        elif kind == "python":
            scan_python(path, text, starts, own)
        elif kind == "cmake":
            scan_cmake(path, text, starts, own)
        elif kind == "shell":
            functions = set(re.findall(r"^\s*(?:function\s+)?([\w-]+)\s*\(\)", text, re.M))
            started_by_shell_text(text, 1, path, starts, own, functions)
        # Compiler and generator a script hands to CMake.
        if kind in ("shell", "cmake") or path == ".ci/run":
            for m in re.finditer(r"-DCMAKE_(?:CXX|C)_COMPILER=([\w.+-]+)", text):
                starts.add(m.group(1), path, text.count("\n", 0, m.start()) + 1)
            for m in re.finditer(r"-G\s+\"?Ninja\b", text):
                starts.add("ninja", path, text.count("\n", 0, m.start()) + 1)
    for (path, key), (what, _) in sorted(reviewed_starts.items()):
        if path in texts and (path, key) not in starts.reviewed_seen:
            starts.unreadable.append(f"REVIEWED_STARTS names {key} in {path} ({what}), which "
                                     "starts nothing there any more: take it out of the list")
    return starts
