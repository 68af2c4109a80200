#!/usr/bin/env python3
"""`laborion prepare` as a process: every reagent by each method, text and JSON, and each
refusal with its one line on standard error and status 2, as `calc` is run.
Usage: prepare_command.py LABORION"""
import json
import subprocess
import sys

laborion = sys.argv[1]
failures = []


def run(*args):
    p = subprocess.run([laborion, "prepare", *args], capture_output=True, timeout=60)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")


# The card's JSON for `args`, or None (and a failure) when it is not made cleanly.
def made_card(name, args):
    status, out, err = run(*args, "--json")
    check(name, status == 0 and err == "", f"status {status}, stderr {err!r}")
    return json.loads(out) if status == 0 else None


# Every reagent by mass (% target) and to the mark (mol/L target), with the figures each
# method gives and leaves null; approximate values worked by hand from the table's densities.
CASES = [
    # args, method, field, about, within
    (["hcl", "--target", "1mol/L", "--volume", "1000", "--bottle", "37"], "volume", "stock_ml", 83.2, 0.3),
    (["hcl", "--target", "1mol/L", "--volume", "1000", "--bottle", "35"], "volume", "stock_ml", 88.7, 0.4),
    (["hcl", "--target", "10%", "--volume", "100", "--bottle", "37"], "mass", "stock_ml", 23.9, 0.1),
    (["h2so4", "--target", "1mol/L", "--volume", "1000", "--bottle", "96"], "volume", "stock_ml", 55.6, 0.1),
    (["h2so4", "--target", "2.5%", "--volume", "500"], "mass", "stock_g", 13.2, 0.1),
    (["acetic", "--target", "1mol/L", "--volume", "1000"], "volume", "stock_ml", 57.4, 0.2),
    (["acetic", "--target", "5%", "--volume", "200"], "mass", "stock_g", 10.1, 0.1),
    (["h2o2", "--target", "3%", "--volume", "100", "--bottle", "30"], "mass", "stock_g", 10.1, 0.1),
    (["h2o2", "--target", "1mol/L", "--volume", "100", "--bottle", "35"], "volume", "stock_ml", 8.6, 0.1),
    (["nh3", "--target", "1%", "--volume", "100", "--bottle", "25"], "mass", "stock_g", 3.97, 0.05),
    (["nh3", "--target", "1mol/L", "--volume", "1000", "--bottle", "28"], "volume", "stock_ml", 67.7, 0.3),
    (["naoh", "--target", "0.1mol/L", "--volume", "1000", "--purity", "97"], "volume", "solid_g", 4.12, 0.01),
    (["naoh", "--target", "5%", "--volume", "100"], "mass", "solid_g", 5.43, 0.01),
    (["koh", "--target", "1mol/L", "--volume", "100", "--purity", "85"], "volume", "solid_g", 6.60, 0.01),
    (["koh", "--target", "2%", "--volume", "100"], "mass", "solid_g", 2.39, 0.01),
]
for args, method, field, about, within in CASES:
    name = " ".join(args)
    card = made_card(name, args)
    if card is None:
        continue
    check(name, card["method"] == method, card["method"])
    check(name, abs(card[field] - about) <= within, f"{field} {card[field]}, not about {about}")
    liquid = card["kind"] == "liquid"
    check(name, (card["stock_ml"] is not None) == liquid and (card["solid_g"] is None) == liquid,
          "stock_ml/solid_g by kind")
    check(name, (card["water_g"] is None) == (method == "volume"), "water_g null only to the mark")
    for key in ("reagent", "final_ml", "mass_percent", "mol_per_l", "normality", "gekibutsu",
                "ghs", "steps"):
        check(name, key in card, f"no {key}")
    check(name, card["steps"] and "廃液" in card["steps"][-1], "the waste line last")
    # The text card: the same steps, numbered.
    status, text, err = run(*args)
    check(name + " (text)", status == 0 and "1. " + card["steps"][0] in text, text[:200])

# A class: 12 groups x 100 ml of 1 mol/L HCl from a 35 % bottle, 10 % spare.
status, out, err = run("hcl", "--target", "1mol/L", "--volume", "100", "--bottle", "35",
                       "--groups", "12", "--spare", "10", "--json")
card = json.loads(out)
check("class", card["final_ml"] == 1320 and card["groups"] == 12 and card["batches"] == 2,
      out[:300])
check("class per group", abs(card["per_group"]["stock_ml"] - card["stock_ml"] / 13.2) < 0.01,
      str(card["per_group"]))
check("class hazards", card["gekibutsu"]["stock"] and not card["gekibutsu"]["made"]
      and card["ghs"]["pictograms"] == ["GHS05"] and card["ghs"]["signal"] == "警告"
      and card["stock_ghs"]["signal"] == "危険", out[:300])
status, out, err = run("h2o2", "--target", "6.1%", "--volume", "100", "--lang", "en", "--json")
card = json.loads(out)
check("6.1 % H2O2", card["gekibutsu"]["made"] and card["ghs"]["signal"] == "警告"
      and any("医薬用外劇物" in s for s in card["steps"]), out[:300])

# The 劇物 limit is "above", judged at the bottle's grade (35-37 %): 9.5 % hydrochloric
# acid stays below it whatever the bottle, 10 % is treated as 劇物 (a 37 % bottle makes
# 10.28 %), 10.1 % is.
for percent, made, near in (("9.5%", False, False), ("10%", True, True), ("10.1%", True, False)):
    status, out, err = run("hcl", "--target", percent, "--volume", "100", "--json")
    card = json.loads(out)
    g = card["gekibutsu"]
    check("HCl " + percent, g["stock"] and g["made"] == made and g["near_limit"] == near
          and (card["label"]["gekibutsu_text"] == "医薬用外劇物") == made
          and ("gekibutsu_mark" in card["labels"]) == made, out[:300])

# The recipes as a process: text and JSON, the source's amounts for its own volume, the waste
# line last, and labels for the class.
RECIPES = [
    # args, ingredient, reading
    (["btb", "--volume", "500"], "btb", 0.5),
    (["phenolphthalein", "--volume", "100"], "ethanol", 80),
    (["iodine", "--volume", "250"], "iodine", 0.3),
    (["benedict", "--volume", "1000"], "cuso4_5h2o", 17.4),
    (["limewater", "--volume", "500"], "caoh2", 50),
    (["orcein", "--volume", "100", "--groups", "5"], "acetic", 250),  # 247.5 ml, 5 ml marks
]
for args, ingredient, reading in RECIPES:
    name = " ".join(args)
    card = made_card(name, args)
    if card is None:
        continue
    part = next(p for p in card["parts"] if p["ingredient"] == ingredient)
    check(name, card["kind"] == "recipe" and part["value"] == reading, str(part))
    check(name, "廃液" in card["steps"][-1], "the waste line last")
    check(name, card["labels"]["count"] == (card["groups"] or 0) + 1, str(card["labels"]))
    status, text, err = run(*args)
    check(name + " (text)", status == 0 and "1. " + card["steps"][0] in text, text[:200])

# Refusals: one line on standard error, status 2, nothing on standard output.
REFUSALS = [
    (["hcl", "--target", "40%", "--volume", "100"], "目標 40 % は原液 36 %（11.64 mol/L）より濃いので作れません。"),
    (["hcl", "--target", "40%", "--volume", "100", "--lang", "en"], "the target 40 % is stronger than the stock 36 %"),
    (["nh3", "--target", "15mol/L", "--volume", "100", "--lang", "en"], "is stronger than the stock 28 %"),
    (["naoh", "--target", "45%", "--volume", "100", "--lang", "en"], "covers 0 % to 40 %, so 45 % is not computed"),
    (["hcl", "--target", "5%", "--volume", "100", "--bottle", "45", "--lang", "en"], "so a stock of 45 % is not computed"),
    (["koh", "--target", "abc", "--volume", "100", "--lang", "en"], "--target takes a number above 0 with mol/L or %, not 'abc'"),
    (["koh", "--target", "1%", "--volume", "-5", "--lang", "en"], "--volume takes a number of ml above 0"),
    (["h2o2", "--target", "1%", "--volume", "100", "--purity", "90", "--lang", "en"], "--purity is for solid reagents"),
    (["water", "--target", "1%", "--volume", "100"], "試薬 'water' はありません"),
    (["acetic", "--volume", "100"], "--target（例: 1mol/L、2.5%）を指定してください。"),
    (["acetic", "--target", "1%", "--volume", "100", "--groups", "x", "--lang", "en"], "--groups takes a whole number"),
    ([], "試薬を指定してください"),
    (["naoh", "--target", "1%", "--volume", "1000", "--groups", "10"], "全量 11000 ml は多すぎます。"),
    (["btb", "--target", "1%", "--volume", "500"], "BTB溶液は決まった処方でつくるので、--target はいりません"),
    (["limewater", "--volume", "100", "--date", "2027-13-01", "--lang", "en"], "--date takes a date written 2027-01-04"),
]
for args, sentence in REFUSALS:
    name = "refusal " + " ".join(args)
    status, out, err = run(*args)
    check(name, status == 2, f"status {status}")
    check(name, out == "", f"stdout {out[:100]!r}")
    check(name, err.startswith("laborion: ") and err.endswith("\n") and err.count("\n") == 1,
          f"stderr {err!r}")
    check(name, sentence in err, f"stderr {err!r}")

# An answer that cannot be written: status 4.
with open("/dev/full", "w") as full:
    p = subprocess.run([laborion, "prepare", "hcl", "--target", "1%", "--volume", "100"],
                       stdout=full, stderr=subprocess.PIPE, timeout=60)
check("into /dev/full", p.returncode == 4 and b"cannot write" in p.stderr, str(p.returncode))

for f in failures:
    print("FAIL:", f)
print(f"{len(CASES)} cards, {len(REFUSALS)} refusals, {len(failures)} failures")
sys.exit(1 if failures else 0)
