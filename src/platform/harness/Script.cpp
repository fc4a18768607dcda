/*
 * Turns script text into a list of checked commands, or into one message that gives the place of
 * the first bad line. Load reads the bytes and hands them to Parse, which cuts them at line feeds,
 * has Tokenize split a line into words and gives those words to a LineParser that fills one
 * ScriptCommand. Problems travel upwards as strings, where an empty string means success, and
 * Parse puts the file and line in front. A command joins the script only after its word count and
 * number ranges have passed.
 */
#include "platform/harness/Script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/StdCompat.h"
#include "platform/harness/FieldProbe.h"

namespace rt {

namespace {

// Largest coordinates a point may have, with both edges included. The message in Point spells the
// size out itself, so it has to change together with these.
constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

// Verbs, numbers and words such as to, over or playing are accepted only without quotes, so the
// parser must know how a word was written. Names and values may be written either way.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words; false with `error` set on an unterminated quote.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // A carriage return counts as a separator, so a file with CRLF line ends leaves no stray
    // character on the last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t{.quoted = true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // Taking the escaped character here keeps an inner quote from closing the word. A
        // backslash before anything else stays, so \n in a script remains two characters. The
        // bounds test comes first because the backslash may end the line.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
        t.text.push_back(d);
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
      out.push_back(std::move(t));
    } else {
      Token t;
      // A word also stops at #, so play#x gives the word play and then a comment. A double quote
      // is no stop: inside a word already begun it is an ordinary character.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        t.text.push_back(line[i++]);
      out.push_back(std::move(t));
    }
  }
  return true;
}

// The whole word must be one finite number: 12px fails because parsing ends before the last
// character, and infinities and NaN are turned down so that later range checks can rely on plain
// comparisons.
std::optional<double> Number(const Token& t) {
  if (t.quoted || t.text.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = FromChars(t.text.data(), t.text.data() + t.text.size(), v);
  if (ec != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Needs at least one token, because Parse reads the first without looking at the count. Its
// methods return an empty string on success. On an error the command may be half filled, so the
// caller must drop it.
class LineParser {
 public:
  LineParser(std::vector<Token> tokens, ScriptCommand& out) : t_(std::move(tokens)), out_(out) {}

  // Fills the command; an error message when the line is not a valid command.
  std::string Parse() {
    const std::string& verb = t_[0].text;
    if (t_[0].quoted) return fmt::format("unknown command \"{}\"", verb);
    if (verb == "tap") return Tap();
    if (verb == "drag") return Drag();
    if (verb == "dismiss") return Dismiss();
    if (verb == "press") return Press();
    if (verb == "release") return Exactly(1, "release takes no arguments", ScriptCommand::Kind::Release);
    if (verb == "back") return Exactly(1, "back takes no arguments", ScriptCommand::Kind::Back);
    if (verb == "wait") return Wait();
    if (verb == "screenshot")
      return Named(ScriptCommand::Kind::Screenshot, "screenshot: expected one file name");
    if (verb == "focus") return Focus();
    if (verb == "expect") return Expect();
    return fmt::format("unknown command \"{}\"", verb);
  }

 private:
  // The count includes the verb itself, so a command without arguments passes 1.
  std::string Exactly(std::size_t n, const char* error, ScriptCommand::Kind kind) {
    if (t_.size() != n) return error;
    out_.kind = kind;
    return {};
  }

  // Reads the words at positions at and at + 1 without a size check, so callers test the word
  // count first. The messages quote the words as typed rather than the parsed numbers.
  std::string Point(std::size_t at, glm::vec2& p, const char* what) {
    auto x = Number(t_[at]), y = Number(t_[at + 1]);
    if (!x || !y)
      return fmt::format("{}: expected a point X Y, got \"{}\" \"{}\"", what, t_[at].text, t_[at + 1].text);
    if (*x < 0 || *x > kCanvasWidth || *y < 0 || *y > kCanvasHeight)
      return fmt::format("{}: point {} {} is outside the 1080 x 1920 canvas", what, t_[at].text,
                         t_[at + 1].text);
    p = {float(*x), float(*y)};
    return {};
  }

  // Zero is allowed. The option or verb name comes in as what, so drag and wait share the check
  // but keep their own messages.
  std::string Seconds(const Token& t, const char* what) {
    auto s = Number(t);
    if (!s || *s < 0) return fmt::format("{}: expected seconds (a number >= 0), got \"{}\"", what, t.text);
    out_.seconds = *s;
    return {};
  }

  // The word count alone decides the form: "tap 540" looks for an object named 540, while "tap 540
  // 1500" is a point. A name with spaces must therefore be quoted.
  std::string Tap() {
    if (t_.size() == 2) {
      out_.kind = ScriptCommand::Kind::TapObject;
      out_.name = t_[1].text;
      return {};
    }
    if (t_.size() == 3) {
      out_.kind = ScriptCommand::Kind::TapPoint;
      return Point(1, out_.from, "tap");
    }
    return "tap: expected an object name or a point X Y";
  }

  std::string Press() {
    if (t_.size() != 2) return "press: expected one object name";
    out_.kind = ScriptCommand::Kind::Press;
    out_.name = t_[1].text;
    return {};
  }

  std::string Dismiss() {
    if (t_.size() != 2) return "dismiss: expected one object name";
    out_.kind = ScriptCommand::Kind::Dismiss;
    out_.name = t_[1].text;
    return {};
  }

  std::string Drag() {
    // drag X1 Y1 to X2 Y2 [over S]
    const bool shape = (t_.size() == 6 || t_.size() == 8) && t_[3].text == "to" && !t_[3].quoted &&
                       (t_.size() == 6 || (t_[6].text == "over" && !t_[6].quoted));
    if (!shape) return "drag: expected \"drag X1 Y1 to X2 Y2\", optionally followed by \"over SECONDS\"";
    out_.kind = ScriptCommand::Kind::Drag;
    if (auto e = Point(1, out_.from, "drag"); !e.empty()) return e;
    if (auto e = Point(4, out_.to, "drag"); !e.empty()) return e;
    // The default goes in first and is overwritten only when all eight words are there, with the
    // number at position 7. Seven words, an over without its number, were already refused by the
    // shape test.
    out_.seconds = Script::kDefaultDragSeconds;
    return t_.size() == 8 ? Seconds(t_[7], "drag") : std::string();
  }

  std::string Wait() {
    if (t_.size() != 2) return "wait: expected one number of seconds";
    out_.kind = ScriptCommand::Kind::Wait;
    return Seconds(t_[1], "wait");
  }

  // Unlike tap or press, this also refuses an empty quoted word.
  std::string Named(ScriptCommand::Kind kind, const char* error) {
    if (t_.size() != 2 || t_[1].text.empty()) return error;
    out_.kind = kind;
    out_.name = t_[1].text;
    return {};
  }

  std::string Focus() {
    if (t_.size() == 2 && !t_[1].quoted && (t_[1].text == "lost" || t_[1].text == "gained")) {
      out_.kind = ScriptCommand::Kind::Focus;
      out_.flag = t_[1].text == "gained";
      return {};
    }
    return "focus: expected \"focus lost\" or \"focus gained\"";
  }

  std::string Expect() {
    using K = ScriptCommand::Kind;
    const std::string what = t_.size() > 1 ? t_[1].text : "";
    // Here args counts the words after the expectation's name, so "expect text Coins 120" has 2
    // and needs 4 tokens in total. The size test must come before positions 2 and 3 are read. An
    // empty quoted value is accepted.
    auto withArgs = [&](K kind, std::size_t args, const char* usage) -> std::string {
      if (t_.size() != 2 + args) return fmt::format("expect {}: expected \"{}\"", what, usage);
      out_.kind = kind;
      out_.name = t_[2].text;
      if (args == 2) out_.value = t_[3].text;
      return {};
    };
    if (what == "active") return withArgs(K::ExpectActive, 1, "expect active NAME");
    if (what == "inactive") return withArgs(K::ExpectInactive, 1, "expect inactive NAME");
    if (what == "text") return withArgs(K::ExpectText, 2, "expect text NAME VALUE");
    if (what == "store") return withArgs(K::ExpectStore, 2, "expect store KEY VALUE");
    if (what == "unset") return withArgs(K::ExpectUnset, 1, "expect unset KEY");
    if (what == "field") return Field();
    if (what == "timescale") {
      if (t_.size() != 3) return "expect timescale: expected \"expect timescale VALUE\"";
      auto v = Number(t_[2]);
      if (!v || *v < 0)
        return fmt::format("expect timescale: expected a number >= 0, got \"{}\"", t_[2].text);
      out_.kind = K::ExpectTimeScale;
      // The seconds field is reused for the scale, which the runner reads back from there.
      out_.seconds = *v;
      return {};
    }
    if (what == "count") {
      if (t_.size() != 4) return "expect count: expected \"expect count NAME N\"";
      auto n = Number(t_[3]);
      // The upper limit keeps the cast to int in range, and the floor test refuses fractions: 3
      // passes, 2.5 does not. The null test has to stay first, since the others read the number.
      if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e9)
        return fmt::format("expect count: expected a whole number >= 0, got \"{}\"", t_[3].text);
      out_.kind = K::ExpectCount;
      out_.name = t_[2].text;
      out_.count = static_cast<int>(*n);
      return {};
    }
    if (what == "sound") {
      if (t_.size() != 4 || t_[2].text.empty() || t_[3].quoted ||
          (t_[3].text != "playing" && t_[3].text != "stopped"))
        return "expect sound: expected \"expect sound CLIP playing\" or \"expect sound CLIP stopped\"";
      out_.kind = K::ExpectSound;
      out_.name = t_[2].text;
      out_.flag = t_[3].text == "playing";
      return {};
    }
    if (what == "url") {
      // An empty text is refused because it is a prefix of every address and would make the check
      // pass for whichever one was opened.
      if (t_.size() != 3 || t_[2].text.empty()) return "expect url: expected \"expect url TEXT\"";
      out_.kind = K::ExpectUrl;
      out_.value = t_[2].text;
      return {};
    }
    if (what == "log") {
      // An empty text is contained in any line, so it would check nothing.
      if (t_.size() != 3 || t_[2].text.empty()) return "expect log: expected \"expect log TEXT\"";
      out_.kind = K::ExpectLog;
      out_.value = t_[2].text;
      return {};
    }
    return fmt::format(
        "expect: unknown expectation \"{}\" (active, inactive, text, store, unset, log, field, timescale, "
        "count, sound, url)",
        what);
  }

  // expect field OBJ Component.field VALUE: the component type and its field must exist.
  std::string Field() {
    if (t_.size() != 5) return "expect field: expected \"expect field OBJ Component.field VALUE\"";
    const std::string& path = t_[3].text;
    // The split is at the first dot: Transform.localPosition gives Transform and localPosition,
    // and further dots would stay in the field part. A dot at either end leaves one half empty and
    // is refused.
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
      return fmt::format("expect field: expected Component.field, got \"{}\"", path);
    // Asking here rather than at run time makes a misspelt component or field stop the script
    // before its first command is played.
    if (auto problem = FieldProbe::CheckPath(path.substr(0, dot), path.substr(dot + 1)); !problem.empty())
      return "expect field: " + problem;
    out_.kind = ScriptCommand::Kind::ExpectField;
    out_.name = t_[2].text;
    // The path is kept whole, since the host's FieldOf takes it in that form.
    out_.field = path;
    out_.value = t_[4].text;
    return {};
  }

  std::vector<Token> t_;
  ScriptCommand& out_;
};

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string file, std::string& error) {
  Script script;
  script.file_ = std::move(file);
  // Editors may start a UTF-8 file with a byte-order mark; scene files and profiles accept it too.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  std::size_t start = 0;
  // The comparison includes the end, so an empty text or one ending in a line feed yields a last
  // empty line, which is skipped below. With no line feed left, start becomes size + 1 and the
  // loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers match what an editor
    // shows.
    ++lineNumber;

    std::vector<Token> tokens;
    std::string problem;
    if (!Tokenize(line, tokens, problem)) {
      error = fmt::format("{}:{}: {}", script.file_, lineNumber, problem);
      return std::nullopt;
    }
    // This also upholds LineParser's need for at least one token.
    if (tokens.empty()) continue;
    // Back is a placeholder, as kind has no default of its own; each successful path through
    // LineParser sets the real one.
    ScriptCommand command{.kind = ScriptCommand::Kind::Back, .line = lineNumber};
    problem = LineParser(std::move(tokens), command).Parse();
    if (!problem.empty()) {
      error = fmt::format("{}:{}: {}", script.file_, lineNumber, problem);
      return std::nullopt;
    }
    script.commands_.push_back(std::move(command));
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  // A folder opens as a stream that reads nothing, which would pass for an empty script.
  std::error_code ec;
  std::ifstream in;
  // With the error code overload a failed test does not throw; a missing path simply goes on to an
  // open that fails. Binary mode leaves line ends as they are, which Tokenize copes with.
  if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
  std::stringstream text;
  if (in.is_open()) text << in.rdbuf();
  // Only the input stream is tested. Copying an empty file sets the fail bit on the string stream,
  // and testing that one would turn an empty script into an error.
  if (!in.is_open() || in.bad()) {
    error = fmt::format("{}: cannot read the script file", path);
    return std::nullopt;
  }
  return Parse(text.str(), path, error);
}

std::string Script::Where(const ScriptCommand& command) const {
  return fmt::format("{}:{}", file_, command.line);
}

}  // namespace rt
