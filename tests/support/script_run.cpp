#include "support/script_run.h"

#include "machine/sjis.h"
#include "shell/program.h"

namespace testing_support {

ScriptResult RunScript(const std::string& text) {
  ScriptResult result;
  result.machine = std::make_unique<hosts::HeadlessMachine>();
  std::istringstream in(text);
  std::ostringstream out;
  std::ostringstream err;
  hosts::ScriptRunner runner(in, out, err);
  runner.Attach(*result.machine);
  result.status = shell::RunProgram(*result.machine);
  runner.Finish(*result.machine);
  result.output = out.str();
  result.errors = err.str();
  return result;
}

std::string Row(const hosts::HeadlessMachine& m, int row) { return m.text().RowUtf8(row); }

std::string Sjis(const std::string& utf8) { return machine::sjis::FromUtf8(utf8); }

}  // namespace testing_support
