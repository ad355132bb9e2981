/*
 * Runs argument lists and settings files through ParseFlags and compares the FLAGS_ globals, and
 * the _source variables that record where each value came from, with what is expected. The flags
 * are process-wide and shared by the tests, which works because each parse first puts back the
 * defaults. Input that must be refused goes through EndsInHostCheck, which is given the text of
 * the check expected to fail. Four flags are defined here, while report and addr2line come from
 * the marl namespace.
 */
#include "marl/args/Flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marl/debug/Crash.h"
#include "tests/support/HostCheck.h"

using testsupport::EndsInHostCheck;
using testsupport::TempDir;

// Each macro yields a FLAGS_ variable and a matching _source variable at global scope. The
// defaults given here are the values DefaultsWithoutSettingsOrArguments expects.
MARL_FLAG_STRING(title, "untitled", "Window title for tests");
MARL_FLAG_INT(count, 3, "A count for tests");
MARL_FLAG_FLOAT(scale, 1.5f, "A scale for tests");
// "--notice" is read as "no" followed by "tice", which names no flag, so it ends in a failed
// check; FailuresAndTheirChecks has that row.
MARL_FLAG_BOOL(notice, true, "Unreachable: the name begins with no");

namespace {

using marl::FLAGS_addr2line;
using marl::FLAGS_addr2line_source;
using marl::FLAGS_report;
using marl::FLAGS_report_source;

// Parses `args` (after a program name) with an optional settings file.
void Parse(std::vector<std::string> args, const std::string& settings = "") {
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow or change after this loop. The
  // parameter is taken by value to give writable characters.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(args.size());
  marl::ParseFlags(&argc, argv.data(), settings);
  // Parsing uses up the whole list, the program name included, so the count ends at 0 and not 1.
  EXPECT_EQ(argc, 0);
}

TEST(NormaliseFlagName, KeepsLowerCasedLetters) {
  // Digits, dashes and underscores are dropped and capitals lowered, so "addr2line" and
  // "addr_LINE" meet at "addrline". Bytes outside ASCII go too, which leaves "caf" in the last
  // line.
  EXPECT_EQ(marl::NormaliseFlagName("addr2line"), "addrline");
  EXPECT_EQ(marl::NormaliseFlagName("--Addr2Line"), "addrline");
  EXPECT_EQ(marl::NormaliseFlagName("addr_LINE"), "addrline");
  EXPECT_EQ(marl::NormaliseFlagName("12-_"), "");
  EXPECT_EQ(marl::NormaliseFlagName("caf\xc3\xa9"), "caf");
}

TEST(ParseFlags, DefaultsWithoutSettingsOrArguments) {
  // Stale values and a stale source are planted first, so the test shows that a parse restores
  // defaults and does not merely leave them alone. A settings path that does not exist is no
  // error.
  FLAGS_report = false;
  FLAGS_title = "stale";
  FLAGS_count_source = 2;
  Parse({}, "/nonexistent/settings");
  EXPECT_TRUE(FLAGS_report);
  EXPECT_FALSE(FLAGS_addr2line);
  EXPECT_EQ(FLAGS_title, "untitled");
  EXPECT_EQ(FLAGS_count, 3);
  EXPECT_FLOAT_EQ(FLAGS_scale, 1.5f);
  for (int source : {FLAGS_report_source, FLAGS_addr2line_source, FLAGS_title_source, FLAGS_count_source,
                     FLAGS_scale_source}) {
    EXPECT_EQ(source, marl::kFlagDefault);
  }
}

TEST(ParseFlags, BoolForms) {
  struct Case {
    std::vector<std::string> args;
    bool report;
    bool addr2line;
  };
  // Rows are independent because each parse starts from the defaults: report is true again in the
  // "--addr2line" row, right after the "--NoReport" one. Where a flag appears twice, the later
  // argument wins.
  const Case cases[] = {
      {{"--report=false"}, false, false},
      {{"--noreport"}, false, false},
      {{"--NoReport"}, false, false},
      {{"--addr2line"}, true, true},
      {{"--addr2line=true"}, true, true},
      {{"--ADDR2LINE"}, true, true},
      {{"--addr_line"}, true, true},
      {{"--addr2line", "--noaddr2line"}, true, false},
      {{"--noreport", "--report"}, true, false},
  };
  for (const Case& c : cases) {
    Parse(c.args);
    EXPECT_EQ(FLAGS_report, c.report) << c.args[0];
    EXPECT_EQ(FLAGS_addr2line, c.addr2line) << c.args[0];
  }
  Parse({"--addr2line"});
  EXPECT_EQ(FLAGS_addr2line_source, marl::kFlagCommandLine);
  EXPECT_EQ(FLAGS_report_source, marl::kFlagDefault);
}

TEST(ParseFlags, ValueKinds) {
  // Only the first '=' separates name from value, so the title keeps its own.
  Parse({"--title=Two words = fine", "--count=42", "--scale=-0.25"});
  EXPECT_EQ(FLAGS_title, "Two words = fine");
  EXPECT_EQ(FLAGS_count, 42);
  EXPECT_FLOAT_EQ(FLAGS_scale, -0.25f);
  // Text that is no number gives 0 without failing, and an empty title counts as a value from the
  // command line.
  Parse({"--title=", "--count=abc", "--scale=x"});
  EXPECT_EQ(FLAGS_title, "");
  EXPECT_EQ(FLAGS_count, 0);
  EXPECT_FLOAT_EQ(FLAGS_scale, 0.0f);
  EXPECT_EQ(FLAGS_title_source, marl::kFlagCommandLine);
  // A number too large for int is held at the int maximum and does not wrap.
  Parse({"--count=99999999999"});
  EXPECT_EQ(FLAGS_count, 2147483647);
}

TEST(ParseFlags, SettingsFileThenCommandLine) {
  TempDir dir;
  // Covers what a settings line may look like: CRLF endings, comment and blank lines, a trailing
  // comment after a value, names with or without dashes, and a value with a space.
  std::string settings = dir.Write("settings",
                                   "# settings\r\n"
                                   "report=false # quiet\r\n"
                                   "\r\n"
                                   "--addr2line\r\n"
                                   "title=from file\r\n"
                                   "count=7\r\n");
  Parse({}, settings);
  EXPECT_FALSE(FLAGS_report);
  EXPECT_EQ(FLAGS_report_source, marl::kFlagSettingsFile);
  EXPECT_TRUE(FLAGS_addr2line);
  EXPECT_EQ(FLAGS_title, "from file");
  EXPECT_EQ(FLAGS_count, 7);
  EXPECT_EQ(FLAGS_scale_source, marl::kFlagDefault);

  // The command line overrides the file flag by flag: count goes from 7 to 8, while addr2line, not
  // mentioned here, keeps the file's value and source.
  Parse({"--report=true", "--count=8"}, settings);
  EXPECT_TRUE(FLAGS_report);
  EXPECT_EQ(FLAGS_report_source, marl::kFlagCommandLine);
  EXPECT_EQ(FLAGS_count, 8);
  EXPECT_EQ(FLAGS_addr2line_source, marl::kFlagSettingsFile);

  std::string noreport = dir.Write("noreport", "noreport\n");
  Parse({}, noreport);
  EXPECT_FALSE(FLAGS_report);
}

TEST(ParseFlags, FailuresAndTheirChecks) {
  struct Case {
    std::vector<std::string> args;
    const char* check;
  };
  // The second member is the source text of the check that must fail, so rewording a condition in
  // the parser means changing it here. "0" is the check reached when no flag has the name.
  const Case cases[] = {
      {{"--report=0"}, "!eq || strcmp(eq, \"true\") == 0 || strcmp(eq, \"false\") == 0"},
      {{"--addr2line=yes"}, "!eq || strcmp(eq, \"true\") == 0 || strcmp(eq, \"false\") == 0"},
      {{"--report="}, "!eq || strcmp(eq, \"true\") == 0 || strcmp(eq, \"false\") == 0"},
      {{"--noreport=true"}, "!eq || !isBoolNo"},
      {{"--title"}, "!isBoolNo && eq"},
      {{"--notitle=x"}, "!isBoolNo && eq"},
      {{"--count"}, "!isBoolNo && eq"},
      {{"--scale"}, "!isBoolNo && eq"},
      {{"game.lua"}, "argv[i][0] == '-' && argv[i][1] == '-'"},
      {{"-report"}, "argv[i][0] == '-' && argv[i][1] == '-'"},
      {{""}, "argv[i][0] == '-' && argv[i][1] == '-'"},
      {{"--verbose"}, "0"},
      {{"--no"}, "0"},
      {{"--notice"}, "0"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    EXPECT_TRUE(EndsInHostCheck([args] { Parse(args); }, c.check)) << c.args[0];
  }
}

TEST(ParseFlags, InvalidArgumentIsNamed) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck([] { Parse({"--noverbose=3"}); }, "0", &child));
  // The message shows the argument with dashes and "no" removed but its value kept. For a bare
  // "--no" nothing is left, hence the space right before the newline.
  EXPECT_NE(child.err.find("Invalid commandline argument verbose=3\n"), std::string::npos) << child.err;
  EXPECT_TRUE(EndsInHostCheck([] { Parse({"--no"}); }, "0", &child));
  EXPECT_NE(child.err.find("Invalid commandline argument \n"), std::string::npos) << child.err;
}

TEST(ParseFlags, SettingsFileErrorsAreFatalToo) {
  TempDir dir;
  std::string settings = dir.Write("settings", "report=maybe\n");
  EXPECT_TRUE(EndsInHostCheck([settings] { Parse({}, settings); },
                              "!eq || strcmp(eq, \"true\") == 0 || strcmp(eq, \"false\") == 0"));
}

}  // namespace
