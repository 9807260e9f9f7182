#pragma once
// What `garrison prefs` and `garrison save` share: a subcommand chosen by
// its first word and run with exactly the operands it takes, and the save
// opened with the same words when it cannot be read.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace garrison {

class SqlitePrefsStore;

struct Subcommand {
  using Run = int (*)(const std::vector<std::string>& operands, const std::filesystem::path& dataDir,
                      std::ostream& out, std::ostream& err);
  std::string_view name;
  std::size_t operands;
  Run run;
};

enum class EmptyOperand { Allowed, Usage };

// The subcommand `args` name, with the words after it; `usage` on err and
// status 2 when none matches or the operands do not fit (an operand given
// as "" too, when `empty` says so).
int RunSubcommand(std::span<const Subcommand> subcommands, const std::vector<std::string>& args,
                  const std::filesystem::path& dataDir, std::string_view usage, EmptyOperand empty,
                  std::ostream& out, std::ostream& err);

// The store in `file`; none after saying on err, as `command` ("garrison
// prefs"), why it cannot be read. A damaged one is left as it is.
std::unique_ptr<SqlitePrefsStore> OpenSaveOrSay(const std::filesystem::path& file, std::string_view command,
                                                std::ostream& err);

}  // namespace garrison
