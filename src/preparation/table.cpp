#include "preparation/table.h"

namespace preparation {

const ReagentData* FindReagent(std::string_view id) {
  for (const ReagentData& r : TheTable().reagents)
    if (r.id == id) return &r;
  for (const Alias& a : TheTable().aliases)
    if (a.name == id) return FindReagent(a.id);
  return nullptr;
}

const Unit* FindUnit(std::string_view id) {
  for (const Unit& u : TheTable().units)
    if (u.id == id) return &u;
  return nullptr;
}

}  // namespace preparation
