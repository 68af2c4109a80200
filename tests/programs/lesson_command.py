#!/usr/bin/env python3
"""`laborion lesson` as a process: the list, every lesson's sheet for a class of 10 groups
(text and JSON) with its ledger and waste rows, the sheet's cards against `laborion prepare`,
figures worked by hand, the request text of a link, and each refusal with status 2.
Usage: lesson_command.py LABORION REAGENTS_TSV RECIPES_TSV"""
import json
import subprocess
import sys

laborion = sys.argv[1]
reagents_tsv, recipes_tsv = sys.argv[2], sys.argv[3]
failures = []


def run(*args):
    p = subprocess.run([laborion, *args], capture_output=True, timeout=60)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")


def sheet(*args):
    status, out, err = run("lesson", *args, "--json")
    check(" ".join(args), status == 0 and err == "", f"status {status}, stderr {err!r}")
    return json.loads(out) if status == 0 else None


# The list: one a line, its id first; the JSON list holds the same ids and each lesson's words.
status, listed, _ = run("lesson")
ids = [line.split("\t")[0] for line in listed.splitlines()]
check("list", status == 0 and len(set(ids)) == len(ids), listed)
lessons = json.loads(run("lesson", "--json")[1])
check("list json", [l["id"] for l in lessons] == ids, "ids differ")

# Every lesson for 10 groups: text and JSON, the cards as prepare makes them, a ledger line
# for each 劇物 bottle taken out and a waste row for each solution and product.
for lesson in lessons:
    lid = lesson["id"]
    status, text, err = run("lesson", lid, "--groups", "10", "--date", "2027-01-05")
    check(lid + " text", status == 0 and err == "" and text.strip(), f"{status} {err!r}")
    s = sheet(lid, "--groups", "10", "--date", "2027-01-05")
    if s is None:
        continue
    for key in ("lesson", "groups", "solutions", "take_out", "ledger", "waste", "order", "labels"):
        check(lid, key in s, "no " + key)
    check(lid, s["lesson"]["id"] == lid and s["groups"] == 10, s["lesson"])
    made = [w["words"] for w in lesson["solutions"] if not w["lab_stock"]]
    cards = [c for c, o in zip(s["solutions"], s["order"]) if not o["lab_stock"]]
    check(lid + " cards", len(made) == len(cards), f"{len(made)} words, {len(cards)} cards")
    for words, card in zip(made, cards):
        # A recipe's labels carry the sheet's date.
        dated = ["--date", "2027-01-05"] if card.get("kind") == "recipe" else []
        p_status, p_out, _ = run("prepare", *words.split(), "--groups", "10", "--lang", "ja",
                                 *dated, "--json")
        check(lid + " " + words, p_status == 0 and json.loads(p_out) == card,
              "the sheet's card differs from prepare's")
    stocks = [o for o in s["order"] if o["lab_stock"]]
    check(lid + " order", s["order"][:len(stocks)] == stocks, "a lab stock after a solution")
    check(lid + " waste", len([w for w in s["waste"] if w["from"] == "solution"]) == len(cards),
          s["waste"])
    for t in s["take_out"]:
        gekibutsu = any(l["reagent"] == t["reagent"] and l["bottle"] == t["bottle"]
                        for l in s["ledger"])
        # A bottle is in the ledger when the card that draws on it says its stock is 劇物
        # (the concentrated liquids, the hydroxides, and the solid copper, zinc and barium
        # salts and oxalic acid as they stand on the shelf).
        # A recipe's own ingredient is in the ledger when it is 劇物 on the shelf (iodine).
        if t.get("recipe_ingredient"):
            stock_gekibutsu = any(i["id"] == t["reagent"] and i["gekibutsu"]
                                  for c in s["solutions"] for i in c.get("ingredients", []))
        else:
            stock_gekibutsu = any(c["reagent"] == t["reagent"] and c.get("kind") != "recipe"
                                  and c["gekibutsu"]["stock"] for c in s["solutions"])
        check(lid + " ledger", gekibutsu == (stock_gekibutsu and t["form"] != "item"), t)
    for line in s["ledger"]:
        check(lid + " ledger date", line["date"] == "2027-01-05" and line["preparer"] == "", line)
    check(lid + " labels", len(s["labels"]) == len(s["solutions"]), "labels")

# Figures worked by hand (densities and strengths from reagents.tsv):
#  中和, 10 groups x 10 ml + 10 % = 110 ml of each.
#   HCl 1 mol/L from 36 % (11.64 mol/L): 110 / 11.64 = 9.45 ml, read 9.4 ml on a 10 ml pipette.
#   NaOH 1 mol/L from 97 %: 0.110 mol x 39.997 / 0.97 = 4.536 g, read 4.54 g; 500 g held.
#   Waste: 0.110 mol H+ and 0.110 mol OH-: nearly neutral, no remedy.
#  体細胞分裂, 10 x 5 ml + 10 % = 55 ml of 1 mol/L HCl: 55 / 11.64 = 4.73 ml, read 4.7 ml;
#   0.055 mol H+ alone: 0.055 x 84.006 = 4.6 g of NaHCO3.
#   BTB 0.5 g and ethanol 100 ml to 500 ml: for 55 ml, 0.055 g read 0.06 g and 11 ml.
#  体細胞分裂's acetic orcein, 1 g and 45 ml of acetic acid to 100 ml: for 55 ml, 0.55 g and
#   24.75 ml read 25 ml on a cylinder; its acid is not counted with the hydrochloric acid's.
#  だ液, 110 ml of iodine solution (0.5 g KI, 0.3 g I2 to 250 ml): 0.22 g and 0.132 g read
#   0.13 g, the iodine 劇物 on the shelf; 110 ml of Benedict's (174 g citrate, 100 g Na2CO3,
#   17.4 g CuSO4·5H2O to 1 l): 19.1, 11 and 1.91 g, its waste heavy metal.
#  水の電気分解, 10 x 100 ml + 10 % = 1100 ml of 2.5 % NaOH (1.026 g/ml): 1100 x 1.026 x 0.025 /
#   39.997 = 0.705 mol OH-: 705 ml of 1 mol/L HCl. Two batches of 550 ml, each 14.547 g of
#   the 97 % solid weighed on its own on the 0.01 g balance: 14.55 g, 29.1 g in all.
WORKED = [
    # lesson, extra words, take_out {reagent: amount}, ledger left {reagent: left}, balance
    ("neutralisation", ["--held", "naoh=500"],
     {"hcl": 9.4, "naoh": 4.54, "btb": 0.06, "ethanol": 11}, {"hcl": None, "naoh": 495.46},
     (0.110, 0.110, True, None)),
    ("mitosis", [], {"hcl": 4.7, "acetic": 25, "orcein": 0.55}, {"hcl": None},
     (0.055, 0.0, False, ("nahco3", 4.6, "g"))),
    ("saliva", [], {"ki": 0.22, "iodine": 0.13, "citrate": 19.1, "na2co3": 11,
                    "cuso4_5h2o": 1.91}, {"iodine": None}, None),
    ("electrolysis-water", [], {"naoh": 29.1}, {"naoh": None}, (0.0, 0.705, False, ("hcl", 705, "ml"))),
]
for lid, extra, taken, left, balance in WORKED:
    s = sheet(lid, "--groups", "10", *extra)
    if s is None:
        continue
    got = {t["reagent"]: t["amount"] for t in s["take_out"] if t["form"] != "item"}
    check(lid + " take_out", got.keys() == taken.keys()
          and all(abs(got[k] - v) < 0.006 for k, v in taken.items()), got)
    check(lid + " ledger", {l["reagent"]: l["left"] for l in s["ledger"]} == left, s["ledger"])
    if balance is None:
        check(lid + " balance", s["waste_balance"] is None, s["waste_balance"])
        continue
    acid, base, near, remedy = balance
    b = s["waste_balance"]
    check(lid + " balance", abs(b["acid_mol"] - acid) < 0.002 and abs(b["base_mol"] - base) < 0.003
          and b["nearly_neutral"] == near, b)
    if remedy is None:
        check(lid + " remedy", b["remedy"] is None, b["remedy"])
    else:
        r = b["remedy"]
        check(lid + " remedy", r is not None and r["reagent"] == remedy[0]
              and abs(r["amount"] - remedy[1]) <= 0.05 * remedy[1] and r["unit"] == remedy[2], r)

# The lab stock comes first and is the only hydrochloric acid taken from the shelf: the 3 %
# is diluted from the 10 % made for it (110 ml of 3 % from 10 %).
s = sheet("properties", "--groups", "10")
if s:
    check("stock first", s["order"][0]["lab_stock"] and s["order"][0]["reagent"] == "hcl", s["order"])
    hcl = [t for t in s["take_out"] if t["reagent"] == "hcl"]
    check("stock take_out", len(hcl) == 1 and hcl[0]["bottle"] == 36, hcl)
    check("stock draws", s["solutions"][0]["final_ml"] >= 30, s["solutions"][0].get("final_ml"))

# Each recipe's waste, and the same bottle taken out once: the ethanol of BTB and of
# phenolphthalein (11 + 44 ml for 55 ml of each), the acetic acid of the orcein and of a 5 %
# acetic acid card (99.7 %, both).
s = sheet("--groups", "10", "--solution", "orcein --volume 5", "--solution", "btb --volume 5",
          "--solution", "phenolphthalein --volume 5", "--solution", "acetic --target 5% --volume 10",
          "--solution", "benedict --volume 10")
if s:
    check("recipe waste", [w["container"] for w in s["waste"]]
          == ["acid", "ordinary", "ordinary", "acid", "heavy_metal"], s["waste"])
    rows = {}
    for t in s["take_out"]:
        rows.setdefault(t["reagent"], []).append(t)
    check("ethanol once", [t["amount"] for t in rows.get("ethanol", [])] == [55], rows.get("ethanol"))
    acetic = rows.get("acetic", [])
    check("acetic once", len(acetic) == 1 and acetic[0]["bottle"] == 99.7
          and acetic[0]["amount"] > 25, acetic)
    check("recipe labels", all(l is not None and l["count"] == 11 for l in s["labels"][:3]),
          s["labels"])

# A gathered solution of any reagent of the table goes where the reagent table's waste row says
# (a reagent no lesson names too: sodium carbonate is alkali waste, sucrose ordinary).
with open(reagents_tsv, encoding="utf-8") as table:
    WASTE = [line.split("\t")[1:3] for line in table if line.startswith("waste\t")]
for reagent, container in WASTE:
    s = sheet("--groups", "2", "--solution", f"{reagent} --target 1% --volume 10")
    if s:
        check("waste of " + reagent, [w["container"] for w in s["waste"]] == [container], s["waste"])

# And a recipe's where its row of the recipe book says (limewater and iodine too, which the
# gathering above leaves out): ID is the row's first field, WASTE its fourth.
with open(recipes_tsv, encoding="utf-8") as book:
    RECIPES = [line.split("\t") for line in book if line.startswith("recipe\t")]
for _, recipe, _, _, container, *_ in RECIPES:
    s = sheet("--groups", "2", "--solution", f"{recipe} --volume 10")
    if s:
        check("waste of " + recipe, [w["container"] for w in s["waste"]] == [container], s["waste"])

# A lesson of the teacher's own, and a changed lesson, through the request text of its link:
# the same sheet opens from the text alone.
EDITED = [
    ["neutralisation", "--groups", "8", "--date", "2027-02-03", "--bottle", "hcl=35",
     "--held", "hcl=480", "--solution", "hcl --target 2% --volume 15",
     "--solution", "naoh --target 0.5mol/L --volume 15", "--lang", "en"],
    ["--groups", "12", "--solution", "h2o2 --target 3% --volume 25 --bottle 30"],
]
for words in EDITED:
    first = sheet(*words)
    if first is None:
        continue
    again = sheet("--request", first["request"])
    check("request " + first["request"], again == first, "the link's sheet differs")
    check("request chars", all(c.isalnum() or c in ".%/-:=; " for c in first["request"]),
          first["request"])

# Refusals: one line on standard error, "laborion: " first, status 2, nothing on stdout
# (the refusal's JSON with --json).
REFUSALS = [
    ["nosuch", "--groups", "10"],
    ["neutralisation"],
    ["neutralisation", "--groups", "0"],
    ["neutralisation", "--groups", "2.5"],
    ["neutralisation", "--groups", "10", "--bottle", "hcl"],
    ["neutralisation", "--groups", "10", "--bottle", "nosuch=35"],
    ["neutralisation", "--groups", "10", "--date", "2027-13-01"],
    ["neutralisation", "--groups", "10", "--held", "hcl=5"],
    ["neutralisation", "--groups", "10", "--solution", "hcl --target 50% --volume 10"],
    ["neutralisation", "--groups", "10", "--colour"],
    ["--groups", "10"],
]
for words in REFUSALS:
    status, out, err = run("lesson", *words)
    check("refuse " + " ".join(words), status == 2 and out == "" and err.startswith("laborion: ")
          and err.count("\n") == 1, f"{status} {out!r} {err!r}")
    status, out, _ = run("lesson", *words, "--json")
    check("refuse json " + " ".join(words), status == 2 and "refusal" in json.loads(out), out)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("lesson_command: ok")
