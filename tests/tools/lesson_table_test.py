#!/usr/bin/env python3
"""make_lesson_table over small lesson tables: the rows it writes and the rows it refuses.
Usage: lesson_table_test.py MAKE_LESSON_TABLE REAGENTS_TSV CATALOGUE... --recipes ID..."""
import os
import subprocess
import sys
import tempfile

tool, reagents = sys.argv[1], sys.argv[2]
rest = sys.argv[3:]
catalogues, recipes = rest[:rest.index("--recipes")], rest[rest.index("--recipes"):]
failures = []

# One lesson of a reagent (hcl) and a recipe (btb). Their waste is their own tables' row, so
# the lesson table says nothing of it and refuses a row that would.
BASE = """source\tk\ta source
lesson\tproperties\tj1\tk
solution\tproperties\thcl --target 3% --volume 10\tk
solution\tproperties\tbtb --volume 5\tk
"""
WASTE_ROW = "no waste rows here: a recipe's waste is its row of recipes.tsv"

CASES = [
    # name, extra rows, refusal wanted ("" : written)
    ("a reagent and a recipe, no waste rows", "", ""),
    ("a waste row", "waste\tbtb\tordinary\tk\n", WASTE_ROW),
    ("a waste row marked #later", "#later\twaste\tnosuch\tacid\tk\n", WASTE_ROW),
]

with tempfile.TemporaryDirectory() as work:
    for name, extra, refusal in CASES:
        lessons, out = os.path.join(work, "lessons.tsv"), os.path.join(work, "out.cpp")
        with open(lessons, "w", encoding="utf-8") as f:
            f.write(BASE + extra)
        if os.path.exists(out):
            os.remove(out)
        p = subprocess.run([tool, lessons, reagents, out, *catalogues, *recipes],
                           capture_output=True, text=True, timeout=60)
        if refusal:
            if p.returncode != 1 or refusal not in p.stderr:
                failures.append(f"{name}: status {p.returncode}, {p.stderr.strip()!r}")
            continue
        written = open(out, encoding="utf-8").read() if p.returncode == 0 else ""
        wanted = ['"hcl --target 3% --volume 10"', '"btb --volume 5"']
        if p.returncode != 0 or not all(w in written for w in wanted):
            failures.append(f"{name}: status {p.returncode}, {p.stderr.strip()!r}, {written[:300]!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("lesson_table_test: ok")
