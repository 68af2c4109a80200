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

# One lesson of a reagent (hcl) and a recipe (btb); each case adds waste rows. The book holds
# iodine too, which no lesson makes.
BASE = """source\tk\ta source
lesson\tproperties\tj1\tk
solution\tproperties\thcl --target 3% --volume 10\tk
solution\tproperties\tbtb --volume 5\tk
"""
BTB, IODINE = "waste\tbtb\tordinary\tk\n", "waste\tiodine\tordinary\tk\n"
WASTE = BTB + IODINE

CASES = [
    # name, extra rows, refusal wanted ("" : written)
    ("a reagent's waste from its table, a recipe's from its row", WASTE, ""),
    ("a waste row for a reagent", WASTE + "waste\thcl\tacid\tk\n",
     "hcl's waste is its row of the reagent table"),
    ("a waste row for a reagent's alias", WASTE + "waste\thydrochloric\tacid\tk\n",
     "hydrochloric's waste is its row of the reagent table"),
    ("a recipe made without a waste row", IODINE,
     "recipe btb has no waste row"),
    ("a recipe of the book no lesson makes without a waste row", BTB,
     "recipe iodine has no waste row"),
    ("two waste rows for a recipe", WASTE + "waste\tbtb\tacid\tk\n", "btb has two waste rows"),
    ("a waste row for what is neither", WASTE + "waste\tnosuch\tacid\tk\n",
     "nosuch is not a reagent of the table nor a recipe"),
    ("a waste row into a container the catalogues lack", WASTE.replace("ordinary", "sink"),
     "no message lesson.container.sink"),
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
        waste = written[written.find("kRecipeWaste[]"):]
        if p.returncode != 0 or '{"btb", "ordinary", "k"}' not in waste or '"hcl"' in waste:
            failures.append(f"{name}: status {p.returncode}, {p.stderr.strip()!r}, {waste[:200]!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("lesson_table_test: ok")
