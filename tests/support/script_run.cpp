#include "support/script_run.h"

#include "machine/sjis.h"
#include "shell/program.h"

namespace testing_support {

ScriptResult RunScript(const std::string& text) {
  ScriptResult result;
  hosts::Script script = hosts::ParseScript(text);
  result.machine = std::make_unique<hosts::HeadlessMachine>();
  result.machine->SetMouseDriverPresent(!script.noMouse);
  std::ostringstream out;
  hosts::ScriptRunner runner(std::move(script), out);
  result.machine->SetInputSource(std::ref(runner));
  result.status = shell::RunProgram(*result.machine);
  runner.Finish(*result.machine);
  result.output = out.str();
  return result;
}

std::string Row(const hosts::HeadlessMachine& m, int row) { return m.text().RowUtf8(row); }

std::string Sjis(const std::string& utf8) { return machine::sjis::FromUtf8(utf8); }

}  // namespace testing_support
