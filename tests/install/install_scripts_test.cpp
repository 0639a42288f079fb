// The set-up scripts: a fresh Debian machine gets every package that configuring needs and
// every program the sources start, and a start directory gets the shipped files without
// losing a user's edits.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/required_programs.h"
#include "support/run_command.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::readFile;
using testing::runCommand;
using testing::TempDirectory;
using testing::writeFile;

// The line of `output` that holds every one of `words`, or nothing.
std::string lineWith(const std::string& output, std::initializer_list<std::string> words) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    bool all = true;
    for (const std::string& word : words) all = all && line.find(word) != std::string::npos;
    if (all) return line;
  }
  return {};
}

// Runs tools/check_install_closure.py with `arguments`: its exit status and what it printed.
std::pair<int, std::string> checkInstall(const std::string& arguments) {
  return runCommand("python3 " TALLYMOOR_SOURCE_DIR "/tools/check_install_closure.py " + arguments);
}

TEST(InstallScripts, TheInstallScriptInstallsWhatConfiguringReadsAndEveryProgramStarted) {
  TALLYMOOR_REQUIRE_PROGRAMS({"python3", "python3"});
  for (const char* check : {"configure", "programs"}) {
    SCOPED_TRACE(check);
    auto [status, output] =
        checkInstall(std::string("--check ") + check + " " TALLYMOOR_SOURCE_DIR);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.rfind("ok:", 0), 0u) << output;
  }
}

// A package taken out of the install script: the check names it with a program that needs
// it and where that program is started.
TEST(InstallScripts, APackageTakenOutOfTheInstallScriptIsNamedWithTheProgramThatNeedsIt) {
  TALLYMOOR_REQUIRE_PROGRAMS({"python3", "python3"});
  struct Case {
    const char* package;
    const char* program;
    const char* startedIn;
  };
  const Case cases[] = {
      {"x11-apps", "xwd", "tests/process/program_process_test.cpp"},
      {"x11-utils", "xprop", "tests/process/program_process_test.cpp"},
      {"poppler-utils", "pdftotext", "tests/reports/forms/report_form_test.cpp"},
      {"xdotool", "xdotool", "tests/process/program_process_test.cpp"},
  };
  const std::string script = readFile(TALLYMOOR_SOURCE_DIR "/scripts/install-deps.sh");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    TempDirectory copy;
    const std::string without = std::regex_replace(
        script, std::regex(std::string("(\\s)") + c.package + "(?=[\\s)])"), "$1");
    ASSERT_NE(without, script);
    writeFile(copy / "install-deps.sh", without);
    auto [status, output] = checkInstall("--check programs --install-script " +
                                         (copy / "install-deps.sh") + " " TALLYMOOR_SOURCE_DIR);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(lineWith(output, {c.program, c.package, c.startedIn}), "") << output;
  }
}

// A program started in a new place: the check reads it from the call or the script and
// fails, naming it and where it is started, when no package of the install script brings
// it, when the test does not declare it, or when the test names the wrong package.
TEST(InstallScripts, ANewlyStartedProgramIsFoundWhereverItIsStarted) {
  TALLYMOOR_REQUIRE_PROGRAMS({"python3", "python3"});
  TempDirectory tree;
  std::filesystem::create_directories(tree / "scripts");
  std::filesystem::create_directories(tree / "tests/reports");
  std::filesystem::copy_file(TALLYMOOR_SOURCE_DIR "/scripts/install-deps.sh",
                             tree / "scripts/install-deps.sh");
  writeFile(tree / "tests/reports/new_test.cpp",
            "TEST(New, One) {\n"
            "  TALLYMOOR_REQUIRE_PROGRAMS({\"pdfinfo\", \"x11-apps\"});\n"
            "  FILE* pipe = ::popen(\"frobnicate --all | head -n 1\", \"r\");\n"
            "  std::system((\"DISPLAY=\" + display + \" xwd -root\").c_str());\n"
            "  runCommand(\"pdfinfo '\" + pdf + \"'\");\n"
            "  ::popen(command.c_str(), \"r\");\n"
            "}\n");
  writeFile(tree / "scripts/new.sh",
            "#!/usr/bin/env bash\n"
            "set -euo pipefail\n"
            "for f in *.pdf; do\n"
            "  ls \"$f\" | frobnicate-more --x\n"
            "done\n");
  auto [status, output] = checkInstall("--check programs " + tree.path());
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(lineWith(output, {"frobnicate ", "tests/reports/new_test.cpp:3"}), "") << output;
  EXPECT_NE(lineWith(output, {"frobnicate-more", "scripts/new.sh:4"}), "") << output;
  EXPECT_NE(lineWith(output, {"tests/reports/new_test.cpp:4", "xwd", "does not declare"}), "")
      << output;
  EXPECT_NE(lineWith(output, {"declares pdfinfo from x11-apps", "poppler-utils"}), "") << output;
  EXPECT_NE(lineWith(output, {"tests/reports/new_test.cpp:6", "cannot read"}), "") << output;
  EXPECT_EQ(lineWith(output, {"head"}), "") << "an essential package's program: " << output;
  EXPECT_EQ(lineWith(output, {" ls "}), "") << output;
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

  auto [status, output] =
      runCommand("bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " + share.path() +
                 " " + start.path());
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
  auto [again, said] =
      runCommand("bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " + share.path() +
                 " " + start.path());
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
  TempDirectory start;

  auto [status, output] =
      runCommand("bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " + shareDir +
                 " " + start.path());
  ASSERT_EQ(status, 0) << output;
  for (const char* name : templates) {
    SCOPED_TRACE(name);
    const std::string shipped = readFile(templateDir + name);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(readFile(shareDir + "/" + name), shipped) << "the build's copy";
    EXPECT_EQ(readFile(start / name), shipped) << "installed into the empty start directory";
    writeFile(start / name, shipped + "{\\rtf1 the user's own lines}\n");
  }

  auto [again, said] =
      runCommand("bash " TALLYMOOR_SOURCE_DIR "/scripts/install-shipped-files.sh " + shareDir +
                 " " + start.path());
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
