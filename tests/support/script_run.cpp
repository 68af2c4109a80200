#include "support/script_run.h"

#include "platform/sjis.h"
#include "shell/program.h"

namespace testing_support {

ScriptResult RunScript(const std::string& text) {
  ScriptResult result;
  platform::Script script = platform::ParseScript(text);
  result.machine = std::make_unique<platform::HeadlessMachine>();
  result.machine->SetMouseDriverPresent(!script.noMouse);
  std::ostringstream out;
  platform::ScriptRunner runner(std::move(script), out);
  result.machine->SetInputSource(std::ref(runner));
  try {
    shell::ProgramStart(*result.machine);
  } catch (const platform::QuitRequested&) {
  } catch (const platform::ProgramStopped& stop) {
    result.status = stop.code;
  }
  runner.Finish(*result.machine);
  result.output = out.str();
  return result;
}

std::string Row(const platform::HeadlessMachine& m, int row) { return m.text().RowUtf8(row); }

std::string Sjis(const std::string& utf8) { return platform::sjis::FromUtf8(utf8); }

}  // namespace testing_support
