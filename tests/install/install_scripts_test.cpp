// The set-up scripts: a fresh Debian machine gets every package that configuring needs, and
// a start directory gets the shipped files without losing a user's edits.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::fileExists;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

// Runs a shell command; its exit status and what it printed.
std::pair<int, std::string> run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(InstallScripts, TheInstallScriptInstallsEveryPackageThatConfiguringReads) {
  auto [status, output] = run("python3 " TALLYMOOR_SOURCE_DIR "/tools/check_install_closure.py " +
                              std::string(TALLYMOOR_SOURCE_DIR));
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.rfind("ok:", 0), 0u) << output;
}

TEST(InstallScripts, ShippedProgramFilesAreRenewedAndTemplatesNeverOverwritten) {
  TempDirectory share, start;
  writeFile(share / "vlt010005.lan", "new language texts");
  writeFile(share / "helpenglish.rtf", "{\\rtf1 new help}");
  writeFile(share / "helpDeutsch.rtf", "{\\rtf1 same help}");
  writeFile(share / "balancetemplate.rtf", "{\\rtf1 shipped template}");
  writeFile(share / "journaltemplate.rtf", "{\\rtf1 shipped journal template}");
  writeFile(start / "vlt010005.lan", "old language texts");
  writeFile(start / "helpenglish.rtf", "{\\rtf1 old help}");
  writeFile(start / "helpDeutsch.rtf", "{\\rtf1 same help}");
  writeFile(start / "balancetemplate.rtf", "{\\rtf1 the user's own template}");

  auto [status, output] = run("bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " +
                              share.path() + " " + start.path());
  ASSERT_EQ(status, 0) << output;

  EXPECT_EQ(readFile(start / "vlt010005.lan"), "new language texts");
  EXPECT_EQ(readFile(start / "helpenglish.rtf"), "{\\rtf1 new help}");
  EXPECT_EQ(readFile(start / "helpDeutsch.rtf"), "{\\rtf1 same help}");
  EXPECT_EQ(readFile(start / "balancetemplate.rtf"), "{\\rtf1 the user's own template}");
  EXPECT_EQ(readFile(start / "journaltemplate.rtf"), "{\\rtf1 shipped journal template}");
  // The replaced files are kept beside the new ones; nothing else gets a backup.
  std::vector<std::string> backups;
  for (const auto& entry : std::filesystem::directory_iterator(start.path()))
    if (entry.path().extension() == ".bak") backups.push_back(entry.path().filename().string());
  ASSERT_EQ(backups.size(), 2u);
  for (const std::string& backup : backups) {
    const std::string contents = readFile(start / backup);
    EXPECT_TRUE((backup.starts_with("vlt010005.lan.") && contents == "old language texts") ||
                (backup.starts_with("helpenglish.rtf.") && contents == "{\\rtf1 old help}"))
        << backup;
  }

  // A second run finds nothing to renew.
  auto [again, said] = run("bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " +
                           share.path() + " " + start.path());
  EXPECT_EQ(again, 0);
  EXPECT_EQ(said, "");
}

// The six report templates the build puts into the share directory: the run command installs
// each one that the start directory lacks and never replaces one a user has edited.
TEST(InstallScripts, TheShippedReportTemplatesAreInstalledWhenMissingAndKeptWhenEdited) {
  const std::string shareDir = TALLYMOOR_BINARY_DIR "/share";
  const std::string templateDir = TALLYMOOR_SOURCE_DIR "/src/reports/templates/";
  const char* templates[] = {"trailbalancetemplate.rtf", "balancetemplate.rtf",
                             "accounttemplate.rtf",      "journaltemplate.rtf",
                             "Debtorstemplate.rtf",      "Creditorstemplate.rtf"};
  const std::string install =
      "bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " + shareDir + " ";
  TempDirectory start;

  auto [status, output] = run(install + start.path());
  ASSERT_EQ(status, 0) << output;
  for (const char* name : templates) {
    SCOPED_TRACE(name);
    const std::string shipped = readFile(templateDir + name);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(readFile(shareDir + "/" + name), shipped) << "the build's copy";
    EXPECT_EQ(readFile(start / name), shipped) << "installed into the empty start directory";
    writeFile(start / name, shipped + "{\\rtf1 the user's own lines}\n");
  }

  auto [again, said] = run(install + start.path());
  ASSERT_EQ(again, 0) << said;
  for (const char* name : templates) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readFile(start / name),
              readFile(templateDir + name) + "{\\rtf1 the user's own lines}\n");
    EXPECT_EQ(said.find(name), std::string::npos) << said;
  }
  for (const auto& entry : std::filesystem::directory_iterator(start.path()))
    EXPECT_NE(entry.path().extension(), ".bak") << entry.path();
}

}  // namespace
}  // namespace tallymoor
