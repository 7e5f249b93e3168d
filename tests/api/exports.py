#!/usr/bin/env python3
"""Every function the API headers declare is defined in libwin16.so and visible to programs.

usage: exports.py INCLUDE_DIR LIBWIN16 [NM]
"""
import pathlib
import re
import subprocess
import sys

include_dir, library = pathlib.Path(sys.argv[1]), sys.argv[2]
nm = sys.argv[3] if len(sys.argv) > 3 else "nm"

# `RESULT WINAPI Name(` and the one variadic procedure, which has no WINAPI.
declaration = re.compile(r"^[^#/(]*\bWINAPI\s+(\w+)\s*\(|^int\s+(wsprintf)\s*\(", re.M)
declared = {}
for header in sorted(include_dir.rglob("*.h")):
    for m in declaration.finditer(header.read_text()):
        declared.setdefault(m.group(1) or m.group(2), header.relative_to(include_dir))

# Demangled dynamic symbols: `0000... T GetOpenFileName(tagOFN*)`.
listing = subprocess.run([nm, "-D", "--defined-only", "-C", library], check=True,
                         capture_output=True, text=True).stdout
exported = set()
for line in listing.splitlines():
    parts = line.split(" ", 2)
    if len(parts) == 3 and parts[1] in "TW":
        exported.add(parts[2].split("(", 1)[0])

missing = sorted(name for name in declared if name not in exported)
for name in missing:
    print(f"{declared[name]}: {name} is declared but libwin16.so does not export it")
print(f"{len(declared)} declared procedures, {len(declared) - len(missing)} exported")
sys.exit(1 if missing or not declared else 0)
