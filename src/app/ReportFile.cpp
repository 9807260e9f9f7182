/*
 * Vets where a report may go and writes a file so that its name holds either the old content or
 * the whole new one. The two functions share no state: the check answers with a reason as text,
 * the writer with false and the reason in `why`.
 */
#include "app/ReportFile.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace garrison {
namespace fs = std::filesystem;
namespace {

// Compares whole components, not text: /a/save2 is not inside /a/save, while /a/save itself counts
// as inside.
bool Inside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

std::string RefusedReportPath(const fs::path& report, const std::vector<fs::path>& saveFolders) {
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist yet, as with a new report.
  const fs::path where = fs::weakly_canonical(fs::absolute(report, ec), ec);
  if (ec) return "cannot tell where it leads: " + ec.message();
  if (fs::is_directory(where, ec)) return "it is a folder";
  for (const fs::path& folder : saveFolders) {
    if (folder.empty()) continue;
    const fs::path save = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (!ec && Inside(where, save)) return "it is inside the save folder " + folder.string();
  }
  return {};
}

bool WriteFileByRename(const fs::path& file, const std::string& bytes, std::string* why) {
  fs::path temporary = file;
  // The process id keeps two processes apart, and the shared folder keeps the rename on one file
  // system.
  temporary += ".part-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      *why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    *why = "cannot move the page into place: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace garrison
