#!/usr/bin/env python3
"""tools/modules/check.py on a small tree: one include of each kind, and what
the check says about it."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "modules"))
import check  # noqa: E402

PAGE = """# Architecture
<!-- modules:begin -->
| module | may use | public headers | what it holds |
|---|---|---|---|
| engine/core | — | * | basics |
| engine/phys | engine/core | phys.h | physics |
| engine/ren | engine/core | ren.h | rendering |
| game/core | engine/phys | * | the game core |
| game/bots | game/core | * | bots |
<!-- modules:end -->
"""

FILES = {
    "engine/core/log.h": "",
    "engine/phys/phys.h": '#include "engine/core/log.h"\n',
    "engine/phys/body.h": "",
    "engine/phys/internal/impl.h": "",
    "engine/phys/world.cpp": '#include "engine/phys/internal/impl.h"\n#include "internal/impl.h"\n',
    "engine/ren/ren.h": "",
    "game/core/state.h": "",
    "game/bots/x.h": "",
}


class ModuleCheck(unittest.TestCase):
    def problems(self, path, text, page=PAGE):
        with tempfile.TemporaryDirectory() as root:
            for name, body in {**FILES, path: text, "docs/architecture.md": page}.items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w") as f:
                    f.write(body)
            return check.check(root)

    def test_allowed_includes_pass(self):
        cases = [
            ("game/bots/a.cpp", '#include "engine/phys/phys.h"'),   # public header, transitive edge
            ("game/bots/a.cpp", '#include "engine/core/log.h"'),    # "*": any header
            ("game/bots/a.cpp", '#include "game/core/state.h"'),
            ("engine/ren/a.cpp", '#include "engine/core/log.h"'),
            ("engine/phys/a.cpp", '#include "body.h"'),             # its own module, relative
            ("game/core/a.cpp", '#include <vector>\n#include "SDL.h"'),  # not ours
        ]
        for path, text in cases:
            with self.subTest(path=path, text=text):
                self.assertEqual(self.problems(path, text + "\n"), [])

    def test_each_wrong_include_is_named(self):
        cases = [
            ("game/bots/a.cpp", '#include "engine/phys/internal/impl.h"', "is internal to engine/phys"),
            ("engine/ren/a.cpp", '#include "../phys/internal/impl.h"', "is internal to engine/phys"),
            ("game/bots/a.cpp", '#include "engine/phys/body.h"', "not a public header of engine/phys (use phys.h)"),
            ("game/bots/a.cpp", '#include "engine/ren/ren.h"', "game/bots may not use engine/ren"),
            ("game/core/a.cpp", '#include "game/bots/x.h"', "game/core may not use game/bots"),
            ("engine/phys/a.cpp", '#include "game/core/state.h"', "engine/phys may not use game/core"),
            ("game/trade/a.cpp", "", "its folder is no module"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path, text=text):
                found = self.problems(path, text + "\n")
                self.assertEqual(len(found), 1, found)
                self.assertIn(message, found[0])
                self.assertTrue(found[0].startswith(path), found[0])

    def test_an_edge_down_the_table_is_refused(self):
        page = PAGE.replace("| engine/phys | engine/core |", "| engine/phys | engine/core engine/ren |")
        found = self.problems("engine/core/a.cpp", "", page)
        self.assertTrue(any("engine/ren, which is not a module listed above it" in p for p in found), found)

    def test_a_page_without_the_table_fails(self):
        self.assertTrue(self.problems("engine/core/a.cpp", "", "# Architecture\n"))


if __name__ == "__main__":
    unittest.main()
