// libFuzzer target: every input is read as a replay bundle's manifest and
// as an input script, the two texts a recording brings from outside. Each
// read must end in a value or a refusal, never in a crash, a hang, an
// escaped exception or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ReplayBundle.h"
#include "platform/Log.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  garrison::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)garrison::ReplayBundle::Parse(text, &error);
  const garrison::InputScript::Parsed parsed = garrison::InputScript::Parse(text, "fuzz.txt");
  for (const garrison::InputCommand& command : parsed.commands)
    (void)garrison::InputScript::Format(command);
  return 0;
}
