#!/usr/bin/env python3
"""The layering the build cannot see by itself.

Only platform/drivers/ talks to the host: a host header (POSIX, Linux, SDL, X11 and the other
libraries the drivers wrap) or a host call anywhere else in the platform, or in the program, is
an error. The program reaches the platform only through its API headers, so it may not climb out
of its folders with "../". And a driver links no other driver but the host's base services;
the core wires drivers together where one needs another.

Usage: check-layers.py [ROOT]   (ROOT defaults to the repository). Exit status 1 on any error.
Files named in ROOT/scripts/layers-allow.txt are passed over while they are being moved behind the
drivers; an entry for a file that no longer offends is an error too, so the list only shrinks.
"""
import pathlib
import re
import sys

PROGRAM_DIRS = ["app", "settings", "events", "dialog", "hooklib", "resources"]
# Executables built on the runtime (a host program may do what it likes) and the drivers.
PLATFORM_EXEMPT = ["platform/drivers/", "platform/tools/"]

HOST_HEADERS = re.compile(
    r"""^(unistd|fcntl|dirent|poll|signal|csignal|pthread|dlfcn|pwd|grp|spawn|termios|strings
        |syslog|netdb|glob|fnmatch|link|execinfo|sched|semaphore|ft2build|png|zlib|filesystem
        |fstream|libgen|utime|wordexp|ifaddrs|mntent|paths)\.?h?$
        |^(sys|linux|asm|netinet|arpa|SDL2?|X11|xcb|freetype|fluidsynth|libavformat|libavcodec
        |libavutil|libswscale|libswresample|systemd|alsa|pulse|pipewire|GL|EGL)/
        |^SDL""", re.X)

HOST_CALLS = re.compile(
    r"""\b(open|openat|creat|close|read|write|pread|pwrite|lseek|fstat|stat|lstat|fstatat|access
        |faccessat|unlink|unlinkat|rename|renameat|remove|mkdir|rmdir|chdir|fchdir|getcwd|opendir
        |fdopendir|readdir|closedir|realpath|readlink|symlink|chmod|fchmod|chown|truncate
        |ftruncate|flock|fcntl|ioctl|dup|dup2|pipe|pipe2|poll|ppoll|select|epoll_create1|epoll_wait
        |eventfd|socket|connect|bind|listen|accept|accept4|sendmsg|recvmsg|getsockopt|setsockopt
        |fork|vfork|execv|execvp|execve|execl|execlp|waitpid|kill|signal|sigaction|getpid|getppid
        |getuid|geteuid|getgid|getpwuid|getpwuid_r|getenv|secure_getenv|setenv|unsetenv|dlopen
        |dlsym|dlclose|mmap|munmap|clock_gettime|gettimeofday|time|localtime|localtime_r|gmtime_r
        |nanosleep|usleep|sleep|sched_yield|isatty|fopen|fdopen|freopen|popen|tmpfile|mkstemp
        |mkdtemp|system|sysconf|uname|prctl|syscall|strcasecmp|strncasecmp|statfs|statvfs
        |getmntent|setmntent)\s*\(""", re.X)
HOST_NAMES = re.compile(r"\bstd::(ifstream|ofstream|fstream|filesystem|getenv|system|fopen|time"
                        r"|tmpfile)\b")
# Words before a name that make it a call rather than a declaration of a function of that name.
NOT_A_TYPE = {"return", "else", "do", "case", "throw", "co_return", "not", "and", "or"}


def strip(text):
    """The code without comments, string and character literals; lines kept in place."""
    out = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    out = re.sub(r"'(\\.|[^'\\\n])*'", "''", out)
    out = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), out, flags=re.S)
    return re.sub(r"//[^\n]*", "", out)


def host_calls(code):
    for m in HOST_CALLS.finditer(code):
        before = code[:m.start()].rstrip()
        if before.endswith((".", "->", "::", "~")) and not re.search(r"(^|[^\w:>])::$", before):
            continue  # a member, a name of some namespace, a destructor; `::open(` is the host's
        word = re.search(r"(\w+)$", before)
        if word and word.group(1) not in NOT_A_TYPE and not before.endswith(("(", ",")):
            continue  # a declaration or definition of a function with that name
        yield m.start(), m.group(1)
    for m in HOST_NAMES.finditer(code):
        yield m.start(), m.group(0)


def check_file(path, rel, errors, program):
    text = path.read_text(errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        inc = re.match(r'\s*#\s*include\s*([<"])([^>"]+)[>"]', line)
        if not inc:
            continue
        name = inc.group(2)
        if HOST_HEADERS.search(name):
            errors.append(f"{rel}:{number}: host header <{name}> above the drivers")
        if program and (".." in name.split("/") or name.startswith("platform/")):
            errors.append(f"{rel}:{number}: the program includes \"{name}\" from outside its "
                          f"folders; it sees the platform only through platform/include")
    code = strip(text)
    for offset, name in host_calls(code):
        number = code.count("\n", 0, offset) + 1
        errors.append(f"{rel}:{number}: host call {name} above the drivers")


def check_driver_links(root, errors):
    cmake = root / "platform" / "CMakeLists.txt"
    if not cmake.exists():
        return
    for m in re.finditer(r"win16_module\((win16_drv_\w+)([^)]*)\)", cmake.read_text()):
        for other in re.findall(r"win16_drv_\w+", m.group(2)):
            if other == "win16_drv_host":
                continue  # the clock, the environment and the wake-up every driver stands on
            errors.append(f"platform/CMakeLists.txt: driver {m.group(1)} links driver {other}")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    allow_file = root / "scripts" / "layers-allow.txt"
    allowed = set()
    if allow_file.exists():
        allowed = {l.strip() for l in allow_file.read_text().splitlines()
                   if l.strip() and not l.startswith("#")}
    errors = []
    sources = [p for p in sorted((root / "platform").rglob("*")) if p.suffix in (".cpp", ".h")]
    for path in sources:
        rel = path.relative_to(root).as_posix()
        if not any(rel.startswith(e) for e in PLATFORM_EXEMPT):
            check_file(path, rel, errors, program=False)
    for d in PROGRAM_DIRS:
        for path in sorted((root / d).rglob("*")):
            if path.suffix in (".cpp", ".h", ".c"):
                check_file(path, path.relative_to(root).as_posix(), errors, program=True)
    check_driver_links(root, errors)
    offending = {e.split(":")[0] for e in errors}
    errors = [e for e in errors if e.split(":")[0] not in allowed]
    errors += [f"scripts/layers-allow.txt: {a} is clean now; take it off the list"
               for a in sorted(allowed - offending)]
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} layering error(s): only platform/drivers/ talks to the host")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
