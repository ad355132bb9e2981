/*
 * Checks the text form of KvData in both directions: ReadKvData turns a "category {" block of
 * key=value lines into a category and a map, and WriteKvData turns them back. The accessors then
 * read entries or use them up. Malformed input and misuse end the process in a host check, so
 * those cases run under EndsInHostCheck and give the failed condition's text; a reworded check
 * needs the same change here.
 */
#include "marl/parse/KvData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/HostCheck.h"

using testsupport::EndsInHostCheck;

namespace {

// Drops the stream's state, so it suits text known to hold one object; malformed text ends the
// process inside ReadKvData.
marl::KvData ReadOne(const std::string& text) {
  std::istringstream in(text);
  marl::KvData object;
  marl::ReadKvData(in, &object);
  return object;
}

TEST(ReadKvData, ReadsOneObject) {
  marl::KvData object = ReadOne("# intro\nunit {\n  key=value   # comment\nkey = value\nempty=\nbare\n}\n");
  EXPECT_EQ(object.category, "unit");
  // Spaces around "=" belong to the key and the value, so "key=value" and "key = value" give two
  // entries, "key" and "key ". Indentation and the space before a comment are trimmed. "empty="
  // and "bare" both read as a key with an empty value.
  const std::map<std::string, std::string> expected = {
      {"key", "value"}, {"key ", " value"}, {"empty", ""}, {"bare", ""}};
  EXPECT_EQ(object.kv, expected);
}

TEST(ReadKvData, RepeatedKeysJoinWithNewlines) {
  marl::KvData object = ReadOne("note {\ntext=a\ntext=b\n=c\n}\n");
  EXPECT_EQ(object.kv.at("text"), "a\nb");
  EXPECT_EQ(object.kv.at("c"), "");  // "=c" reads as the key with an empty value
}

TEST(ReadKvData, EndOfInputBeforeHeaderLeavesFailedStreamAndEmptyObject) {
  std::istringstream in("# only comments\n\n   \n");
  marl::KvData object;
  // Old contents are put in first to show that a failed read clears the object rather than leaving
  // it as it was.
  object.category = "old";
  object.kv["x"] = "y";
  EXPECT_FALSE(marl::ReadKvData(in, &object));
  EXPECT_TRUE(object.category.empty());
  EXPECT_TRUE(object.kv.empty());
}

TEST(ReadKvData, CountersAcrossObjects) {
  std::istringstream in("a {\nx=1\n}\nb {\ny=2\n}\n");
  marl::KvData object;
  // The counters carry on from one call to the next, so they start at 0 and must not be reset
  // between objects. After a read, linenum is the header's line and endline that of the closing
  // brace: 1 and 3 for the first object, 4 and 6 for the second.
  int linenum = 0, endline = 0;
  ASSERT_TRUE(marl::ReadKvData(in, &object, &linenum, &endline));
  EXPECT_EQ(object.category, "a");
  EXPECT_EQ(linenum, 1);
  EXPECT_EQ(endline, 3);
  ASSERT_TRUE(marl::ReadKvData(in, &object, &linenum, &endline));
  EXPECT_EQ(object.category, "b");
  EXPECT_EQ(linenum, 4);
  EXPECT_EQ(endline, 6);
  EXPECT_FALSE(marl::ReadKvData(in, &object, &linenum, &endline));
}

TEST(ReadKvData, MalformedInputFailsItsCheck) {
  struct Case {
    const char* text;
    const char* check;
  };
  // The header is split at spaces only, so "name{" and "name\t{" are one token and "name { extra"
  // is three. A body line splits at "=" into one or two tokens: "a=b=c" gives three and "=" none.
  // The check "0" is the one reached when input ends before the closing brace.
  const Case cases[] = {
      {"name{\n}\n", "tok.size() == 2"},
      {"name { extra\n}\n", "tok.size() == 2"},
      {"name\t{\n}\n", "tok.size() == 2"},
      {"name [\n}\n", "tok[1] == \"{\""},
      {"name {\nkey=value\n", "0"},
      {"name {\na=b=c\n}\n", "tok.size() == 1 || tok.size() == 2"},
      {"name {\n=\n}\n", "tok.size() == 1 || tok.size() == 2"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_TRUE(EndsInHostCheck([text] { ReadOne(text); }, c.check)) << c.text;
  }
}

TEST(ReadKvData, CountersMustComeTogether) {
  // Passing one counter without the other is refused, even when the text itself is well formed.
  EXPECT_TRUE(EndsInHostCheck(
      [] {
        std::istringstream in("a {\n}\n");
        marl::KvData object;
        int linenum = 0;
        marl::ReadKvData(in, &object, &linenum, nullptr);
      },
      "!linenum == !endline"));
}

TEST(WriteKvData, WritesSortedKeysAndSplitsLines) {
  marl::KvData object;
  object.category = "unit";
  object.kv["b"] = "two words, (punct) ~!";
  object.kv["a"] = "first\n\nsecond";
  object.kv["empty"] = "";
  // Keys come out in the map's order, a before b. Each line of a value gets its own "key=" line,
  // but the empty line in "first\n\nsecond" is lost, as is the key with an empty value.
  EXPECT_EQ(marl::WriteKvData(object), "unit {\n  a=first\n  a=second\n  b=two words, (punct) ~!\n}\n");
}

TEST(WriteKvData, RoundTrip) {
  marl::KvData object;
  object.category = "note";
  object.kv["text"] = "a\nb";
  object.kv["gone"] = "";
  object.kv["n"] = "42";
  // "a\nb" is written as two text= lines, which the reader joins again with a newline.
  marl::KvData back = ReadOne(marl::WriteKvData(object));
  EXPECT_EQ(back.category, "note");
  object.kv.erase("gone");  // an empty value writes no line
  EXPECT_EQ(back.kv, object.kv);
}

TEST(WriteKvData, RefusedValueCharacters) {
  struct Case {
    std::string value;
    const char* check;
  };
  // "=" and "#" would be read back as a separator and a comment. Control characters other than the
  // newline, DEL and bytes outside ASCII, such as the two of an accented e, end in the check "0".
  const Case cases[] = {
      {"a=b", "remu[i][j] != '='"}, {"a#b", "remu[i][j] != '#'"}, {"a\tb", "0"},
      {"caf\xc3\xa9", "0"},         {std::string("x\x7f"), "0"},  {"a\rb", "0"},
  };
  for (const Case& c : cases) {
    std::string value = c.value;
    EXPECT_TRUE(EndsInHostCheck(
        [value] {
          marl::KvData object;
          object.category = "c";
          object.kv["k"] = value;
          marl::WriteKvData(object);
        },
        c.check))
        << c.value;
  }
}

TEST(KvData, ConsumeAndDone) {
  marl::KvData object = ReadOne("o {\nx=1\ny=2\n}\n");
  EXPECT_FALSE(object.isDone());
  // consume returns the value and removes its entry, so the object is done once both keys are
  // taken, and shouldBeDone then passes.
  EXPECT_EQ(object.consume("x"), "1");
  EXPECT_EQ(object.consume("y"), "2");
  EXPECT_TRUE(object.isDone());
  object.shouldBeDone();
}

TEST(KvData, LookupFailures) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck(
      [] {
        marl::KvData object = ReadOne("obj {\nx=1\n}\n");
        object.consume("x");
        // The first consume removed x, so the second finds no entry. The message names the key and
        // the object's category.
        object.consume("x");
      },
      "kv.count(key) == 1", &child));
  EXPECT_NE(child.err.find("Failed to read key \"x\" in object \"obj\"\n"), std::string::npos) << child.err;

  EXPECT_TRUE(EndsInHostCheck(
      [] {
        marl::KvData object = ReadOne("obj {\nx=1\n}\n");
        // get does not add a missing key; its message prints the whole object in written form, so
        // the reader sees which keys there are.
        object.get("speed");
      },
      "kv.count(key)", &child));
  EXPECT_NE(child.err.find("Couldn't find key speed in kvdata obj {\n  x=1\n}\n"), std::string::npos)
      << child.err;

  EXPECT_TRUE(EndsInHostCheck([] { ReadOne("obj {\nx=1\n}\n").shouldBeDone(); }, "isDone()"));
}

TEST(KvData, GetGetOrMissingAndDescribe) {
  marl::KvData object = ReadOne("obj {\nx=1\ny=two\n}\n");
  // get returns a reference into the map, so assigning to it changes the stored value.
  // getOrMissing gives a readable text for an absent key instead of failing.
  object.get("x") = "changed";
  EXPECT_EQ(object.kv.at("x"), "changed");
  EXPECT_EQ(object.getOrMissing("y"), "two");
  EXPECT_EQ(object.getOrMissing("speed"), "(missing key speed)");
  EXPECT_EQ(object.describe(), "\"obj\" : { \"x\" -> \"changed\" }, { \"y\" -> \"two\" }, ");
}

}  // namespace
