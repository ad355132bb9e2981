#include "tests/marl/hygiene/BannedCalls.h"

#include <cctype>
#include <filesystem>

namespace hygiene {
namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks text[from, to) except line breaks.
void Blank(std::string* text, size_t from, size_t to) {
  for (size_t i = from; i < to && i < text->size(); ++i) {
    if ((*text)[i] != '\n') (*text)[i] = ' ';
  }
}

// The end of a quoted literal starting at `open` (the quote), past its closing quote.
size_t QuotedEnd(const std::string& s, size_t open) {
  char quote = s[open];
  size_t i = open + 1;
  while (i < s.size() && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
  return i < s.size() ? i + 1 : s.size();
}

// The end of a raw string literal whose quote is at `open` (R"delim( ... )delim").
size_t RawEnd(const std::string& s, size_t open) {
  size_t paren = s.find('(', open);
  if (paren == std::string::npos) return s.size();
  std::string close = ")" + s.substr(open + 1, paren - open - 1) + "\"";
  size_t end = s.find(close, paren);
  return end == std::string::npos ? s.size() : end + close.size();
}

// Keywords after which a name followed by "(" is a call, not a declaration.
bool IsStatementKeyword(const std::string& word) {
  return word == "return" || word == "else" || word == "do" || word == "case" || word == "throw";
}

// The identifier that ends just before `end` (after skipping spaces), or "".
std::string WordBefore(const std::string& code, size_t end) {
  size_t i = end;
  while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1]))) --i;
  size_t last = i;
  while (i > 0 && IsIdentifierChar(code[i - 1])) --i;
  return code.substr(i, last - i);
}

// The non-space characters just before `end`, at most two.
std::string PunctuationBefore(const std::string& code, size_t end) {
  size_t i = end;
  while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1]))) --i;
  return code.substr(i >= 2 ? i - 2 : 0, i >= 2 ? 2 : i);
}

// Whether the call of `name` at `start` (the name's first character), whose argument
// list opens at `paren`, is a call of the C library's function.
bool IsLibraryCall(const std::string& code, const std::string& name, size_t start, size_t paren) {
  std::string before = PunctuationBefore(code, start);
  if (before == "->" || (!before.empty() && before.back() == '.')) return false;  // a member
  std::string word = WordBefore(code, start);
  if (!word.empty() && !IsStatementKeyword(word)) return false;  // a declaration: "Type name(...)"
  if (name != "system") return true;
  if (before == "::") {
    std::string qualifier = WordBefore(code, code.rfind("::", start));
    if (qualifier == "vesk" || qualifier == "marl") return false;
  }
  // The system object's accessor takes no argument; the C library's takes a command.
  size_t next = code.find_first_not_of(" \t\n", paren + 1);
  return next != std::string::npos && code[next] != ')';
}

}  // namespace

std::string CodeOnly(const std::string& source) {
  std::string code = source;
  size_t i = 0;
  while (i < code.size()) {
    char c = code[i];
    if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      size_t end = code.find('\n', i);
      if (end == std::string::npos) end = code.size();
      Blank(&code, i, end);
      i = end;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      size_t end = code.find("*/", i + 2);
      end = end == std::string::npos ? code.size() : end + 2;
      Blank(&code, i, end);
      i = end;
    } else if (c == '"') {
      size_t end = i > 0 && code[i - 1] == 'R' ? RawEnd(code, i) : QuotedEnd(code, i);
      Blank(&code, i + 1, end - 1);  // the quotes stay: a literal is an argument
      i = end;
    } else if (c == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(code[i - 1])))) {
      size_t end = QuotedEnd(code, i);
      Blank(&code, i + 1, end - 1);
      i = end;
    } else {
      ++i;
    }
  }
  return code;
}

std::vector<BannedCall> FindBannedCalls(const std::string& source) {
  static const std::set<std::string> kBanned = {"system", "popen",  "sprintf", "vsprintf", "strcpy",
                                                "strcat", "tmpnam", "tempnam", "mktemp",   "tmpfile"};
  return FindCalls(source, kBanned);
}

std::vector<BannedCall> FindCalls(const std::string& source, const std::set<std::string>& names) {
  std::string code = CodeOnly(source);
  std::vector<BannedCall> found;
  int line = 1;
  size_t i = 0;
  while (i < code.size()) {
    if (code[i] == '\n') ++line;
    if (!IsIdentifierChar(code[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < code.size() && IsIdentifierChar(code[i])) ++i;
    std::string word = code.substr(start, i - start);
    if (!names.count(word)) continue;
    size_t paren = code.find_first_not_of(" \t", i);
    if (paren == std::string::npos || code[paren] != '(') continue;
    if (IsLibraryCall(code, word, start, paren)) found.push_back({word, line});
  }
  return found;
}

std::vector<std::string> SourceFiles(const std::string& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0)) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (it->is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".c" ||
                                  extension == ".cc" || extension == ".hpp")) {
      files.push_back(fs::relative(it->path(), root).string());
    }
  }
  return files;
}

}  // namespace hygiene
