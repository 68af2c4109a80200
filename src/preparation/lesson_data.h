// The lessons as the build writes them from lessons.tsv (tools/make_lesson_table): plain
// arrays, every reagent, name and source already checked against the reagent table and the
// catalogues.
#pragma once

#include <span>

namespace preparation::lesson_data {

struct Solution {
  const char* words;    // `laborion prepare`'s words, the volume per group
  bool labStock;        // made first; its volume is what the others draw from it
  const char* sources;  // source keys, split by spaces
};

struct Item {
  const char* id;  // lesson.item.ID
  double amount;   // per group
  const char* unit;
  const char* source;
};

struct Product {
  const char* id;         // lesson.product.ID
  const char* container;  // lesson.container.ID
  const char* source;
};

struct Lesson {
  const char* id;  // lesson.ID.unit, lesson.ID.experiment
  const char* grade;
  const char* sources;
  std::span<const Solution> solutions;
  std::span<const Item> items;
  std::span<const Product> products;
};

struct Data {
  std::span<const Lesson> lessons;
};

// Written by make_lesson_table.
extern const Data kLessons;

}  // namespace preparation::lesson_data
