/*
 * Picks a table entry by the first word, checks the operands and returns the status of the entry's
 * function, so the handlers need not count their words. The save is opened through one helper that
 * words a failure under the caller's command name.
 */
#include "app/SaveFolderCommand.h"

#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {

int RunSubcommand(std::span<const Subcommand> subcommands, const std::vector<std::string>& args,
                  const std::filesystem::path& dataDir, std::string_view usage, EmptyOperand empty,
                  std::ostream& out, std::ostream& err) {
  const auto refuse = [&] {
    err << usage;
    return 2;
  };
  if (args.empty()) return refuse();
  for (const Subcommand& subcommand : subcommands) {
    if (args[0] != subcommand.name) continue;
    // The empty case has returned above, so the subtraction cannot wrap. `export a b` leaves 2
    // operands against 1 and is refused.
    if (args.size() - 1 != subcommand.operands) return refuse();
    if (empty == EmptyOperand::Usage && subcommand.operands == 1 && args[1].empty()) return refuse();
    return subcommand.run(std::vector<std::string>(args.begin() + 1, args.end()), dataDir, out, err);
  }
  return refuse();
}

std::unique_ptr<SqlitePrefsStore> OpenSaveOrSay(const std::filesystem::path& file, std::string_view command,
                                                std::ostream& err) {
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  if (!opened.store) {
    err << command << ": cannot read " << file.string() << ": " << opened.error;
    if (opened.damaged) err << " (left untouched; the game moves it aside when it next starts)";
    err << "\n";
  }
  return std::move(opened.store);
}

}  // namespace garrison
