#!/usr/bin/env python3
"""Checks every #include of engine/, game/, app/ and tools/ against the module
graph of docs/architecture.md (the table between the "modules:begin" and
"modules:end" marks; that page is the one source of the graph).

  python3 tools/modules/check.py [SOURCE_ROOT]

A file belongs to the module whose folder holds it. An include of another
module's file fails when
  - the file lies under an internal/ folder (private to its module),
  - the including module may not use that module (the "may use" column, read
    transitively: what a module may use, its users may use too), or
  - the two modules are in different layers (engine, game, app, tools) and the
    file is not one of the module's public headers (the last column; "*" is
    every header outside internal/).
A source file in a folder that is no module of the graph fails as well, so a
new module is written into the page before it lands. Exit status 1 lists every
offending include as "file:line: message".
"""
import os
import re
import sys

LAYERS = ("engine", "game", "app", "tools")
PAGE = "docs/architecture.md"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Module:
    def __init__(self, folder, uses, headers, line):
        self.folder = folder
        self.uses = uses          # direct edges, as written
        self.headers = headers    # None: every header outside internal/
        self.line = line
        self.reach = set()        # everything it may use, transitively

    @property
    def layer(self):
        return self.folder.split("/")[0]


def read_graph(root, problems):
    """The table of PAGE: | module | may use | public headers | what it holds |."""
    path = os.path.join(root, PAGE)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    try:
        begin = next(i for i, l in enumerate(lines) if "modules:begin" in l)
        end = next(i for i, l in enumerate(lines) if "modules:end" in l)
    except StopIteration:
        problems.append(f"{PAGE}: no modules:begin / modules:end marks")
        return {}
    modules = {}
    for number in range(begin + 1, end):
        row = lines[number].strip()
        if not row.startswith("|") or set(row) <= set("|-: "):
            continue
        cells = [c.strip().strip("`") for c in row.strip("|").split("|")]
        if len(cells) < 3 or cells[0] == "module":
            continue
        where = f"{PAGE}:{number + 1}"
        folder = cells[0]
        uses = [u.strip("`,") for u in cells[1].split() if u.strip("`,") not in ("", "-", "—")]
        headers = None if cells[2] in ("*", "") else {h.strip("`,") for h in cells[2].split()}
        if folder in modules:
            problems.append(f"{where}: {folder} is listed twice")
        if folder.split("/")[0] not in LAYERS:
            problems.append(f"{where}: {folder} is in no layer ({', '.join(LAYERS)})")
        for u in uses:
            # Rows are in order and an edge points up the table: no cycle.
            if u not in modules:
                problems.append(f"{where}: {folder} may use {u}, which is not a module listed above it")
        modules[folder] = Module(folder, [u for u in uses if u in modules], headers, where)
    for m in modules.values():  # rows are in order, so each edge's reach is complete
        for u in m.uses:
            m.reach |= {u} | modules[u].reach
    return modules


def sources(root):
    found = [os.path.relpath(os.path.join(d, f), root)
             for layer in LAYERS for d, _, fs in os.walk(os.path.join(root, layer)) for f in fs]
    return sorted(f for f in found if f.endswith((".h", ".hpp", ".cpp", ".cc")))


def owner(path, modules):
    """The module whose folder is the longest prefix of path."""
    best = None
    for folder in modules:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(root, including, name, quoted):
    """The tree path an include reaches, as the compiler looks: beside the
    including file first (quoted form), then from the source root."""
    candidates = []
    if quoted:
        candidates.append(os.path.normpath(os.path.join(os.path.dirname(including), name)))
    candidates.append(os.path.normpath(name))
    for c in candidates:
        if not c.startswith("..") and os.path.isfile(os.path.join(root, c)):
            return c
    return None


def check(root):
    problems = []
    modules = read_graph(root, problems)
    if not modules:
        return problems
    for path in sources(root):
        here = owner(path, modules)
        if here is None:
            problems.append(f"{path}: its folder is no module of {PAGE}")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read().split("\n")
        for number, line in enumerate(text, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = resolve(root, path, m.group(2), m.group(1) == '"')
            if target is None or target.split("/")[0] not in LAYERS:
                continue  # a system or library header
            there = owner(target, modules)
            if there == here:
                continue
            where = f"{path}:{number}"
            if there is None:
                problems.append(f"{where}: {target} is in no module of {PAGE}")
            elif "/internal/" in target[len(there):]:
                problems.append(f"{where}: {target} is internal to {there}")
            elif there not in modules[here].reach:
                problems.append(f"{where}: {here} may not use {there} ({PAGE})")
            elif (modules[there].layer != modules[here].layer and modules[there].headers is not None
                  and target[len(there) + 1:] not in modules[there].headers):
                public = ", ".join(sorted(modules[there].headers))
                problems.append(f"{where}: {target} is not a public header of {there} (use {public})")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"module check: {len(problems)} problem(s) with the module graph of {PAGE}")
        return 1
    print("module check: every include follows the module graph")
    return 0


if __name__ == "__main__":
    sys.exit(main())
