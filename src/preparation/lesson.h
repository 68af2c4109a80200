// The lesson sheet (lesson.title): every solution a lesson needs for the class, each planned by
// the card (MakeCard, or MakeRecipeCard for a recipe: the same figures as `laborion prepare`),
// with what to take out of the store, the order of the work, the gekibutsu ledger lines and the
// waste plan. The lessons are data
// (lessons.tsv beside this file, compiled in by the build, names in the catalogues: lesson.*).
//
// The words, as after `laborion lesson`:
//   [ID] --groups N [--bottle REAGENT=PERCENT]... [--held REAGENT=AMOUNT]... [--date YYYY-MM-DD]
//   [--lang ja|en] [--json] [--solution "REAGENT --target T --volume ML [...]"]...
//   [--request TEXT]
// ID is a lesson of the table. --solution gives a solution as `laborion prepare`'s words, the
// volume per group; given once or more it replaces all the lesson's solutions (the lesson keeps
// its experiment, its pupils' products and the things taken out), and without an ID the sheet
// is the solutions gathered (a lesson of the teacher's own). --bottle is the stock's % (or a
// solid's purity) for every solution of that reagent. --held is what the gekibutsu's bottle held
// before, in the bottle's unit (ml for a liquid, g for a solid): the ledger then gives what is
// left. --date is written on the ledger and the labels (none: left blank).
//
// --request TEXT is the whole request in one word, as a share link holds it after '#':
//   ID;g=10;d=2027-01-05;l=ja;b=hcl:35;h=naoh:500;s=hcl:1mol/L:10;s=btb::10
//   ;s=hcl:0.1mol/L:10:from=1mol/L   (one text: no line breaks)
// fields split by ';': first the lesson's id ("" for a gathered lesson), then KEY=VALUE:
// g groups, d date, l language, j (no value) JSON, b and h a reagent and a figure split by
// ':', s a solution: REAGENT:TARGET:VOLUME then any :OPTION=VALUE as `--OPTION VALUE` (an
// empty TARGET for a recipe, which has its own strength). The characters are those of the
// words (letters, digits, . % / - : = ;); a page puts it through encodeURIComponent. The
// sheet's JSON gives its own request text ("request") for the link.
//
// The sheet's JSON (one object):
// {"lesson":{"id","grade","unit","experiment","name","sources":[KEY...]},  // id "" when gathered
//  "groups":N, "date":"YYYY-MM-DD"|null, "language":"ja", "request":TEXT,
//  "title":TEXT, "lines":[TEXT...],                   // the sheet's heading lines, worded
//  "solutions":[CARD...],       // each the card's JSON (`laborion prepare ... --json`, a
//                               // recipe's card for a recipe), in the order of the work (lab
//                               // stocks first)
//  "order":[{"reagent","target","lab_stock":bool,"text"}],        // the same order, worded
//  "take_out":[{"reagent","name","form","bottle":PERCENT|null,"recipe_ingredient":bool,
//                "amount","unit","text"}],
//                               // summed over the solutions of one bottle; form "liquid",
//                               // "solid" or "item" (a thing the pupils use as it is: MnO2);
//                               // a recipe's ingredient of no reagent row has its own id and
//                               // no bottle %, one of a reagent row is that reagent's bottle
//  "ledger":[{"date":TEXT|null,"reagent","name","bottle":PERCENT|null,"used","unit",
//             "held":AMOUNT|null,"left":AMOUNT|null,"preparer":"","text"}],
//  "waste":[{"what","from":"solution"|"product","container":"acid"|"alkali"|"heavy_metal"|
//            "ordinary","container_name","text"}],
//  "waste_balance":{"acid_mol","base_mol","nearly_neutral":bool,
//                   "remedy":{"reagent","amount","unit","text"}|null,"text"},
//  "labels":[LABELS|null...]}   // each solution's card "labels" (null where a card has none)
// On a refusal: {"refusal":{"code","field","text"}}, as the card's.
#pragma once

#include <string>
#include <vector>

#include "preparation/card.h"

namespace preparation {

// The lessons, one a line: its id, then its grade, unit and experiment in the catalogue's words
// (lesson.grade.G, lesson.ID.unit, lesson.ID.experiment).
std::string LessonList(const std::vector<std::string>& args);

// The lessons as a JSON array: [{"id","grade","unit","experiment","solutions":[{"reagent",
// "words"}]}], the texts in --lang's language (the first catalogue's by default).
std::string LessonListJson(const std::vector<std::string>& args);

// The sheet as JSON, whatever --json says; a refusal as one sentence (ok false).
CardAnswer LessonSheetJson(const std::vector<std::string>& args, Asker asker = Asker::CommandLine);

// The sheet as text for a terminal, or as JSON when `args` hold --json.
CardAnswer LessonSheet(const std::vector<std::string>& args);

// The words of a request text (--request's): "ID;g=10;s=hcl:1mol/L:10" as the sheet's words.
std::vector<std::string> WordsOfRequest(const std::string& text);

}  // namespace preparation
