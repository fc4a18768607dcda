#pragma once
// Scripted input for tours and app-level tests: a small line-based text format, one command a line.
//
//   # the start screen, then the options
//   wait 1
//   tap play                          # the active object named "play" (centre of its rectangle)
//   tap 540 1500                      # a canvas point: x from the left, y from the top, 1080 x 1920
//   dismiss AdClose                   # tap it when active, pass over it when inactive
//   drag 200 900 to 900 900 over 0.4  # press, move over 0.4 s (default 0.3), release
//   press reveal                      # hold the pointer down on an object ...
//   release                           # ... and let it go (a screenshot between sees it held)
//   back                              # the Back key (Escape on the desktop)
//   focus lost                        # or: focus gained
//   screenshot out/options.png
//   expect active OptionsPanel        # active in the hierarchy
//   expect inactive Popup             # exists, but not active
//   expect text Coins "120"           # the Text on that object shows exactly this
//   expect store coin 120             # compared as the type the key holds (int, float, string)
//   expect unset policy_accept        # the store has no such key
//   expect log "Policy accepted"      # some log line so far contains this
//   expect field Fade UiGroup.alpha 0.5          # a field of a component on the active object
//   expect field Dot Transform.localPosition [0,120,0]
//   expect field Card3/choose HButtonLock.id 3   # an object by path: its parent is Card3
//   expect timescale 1
//   expect count Dot 3                # active objects of that name
//   expect sound sound/click playing  # or: stopped
//   expect url "market://search"      # the last address opened starts with this
//
// Words are separated by spaces; "double quotes" keep spaces (\" and \\ inside them), and # starts
// a comment outside quotes. Times are real seconds. A malformed line is refused when the file is
// parsed, so nothing of a broken script runs; every error names the file and the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace rt {

struct ScriptCommand {
  enum class Kind {
    TapObject,  // name
    TapPoint,   // from
    Dismiss,    // name: tapped when active, passed over when inactive
    Drag,       // from, to, seconds
    Press,      // name: the pointer goes down at its centre and stays down
    Release,    // the pointer held down by Press goes up where it is
    Back,
    Wait,             // seconds
    Screenshot,       // name = file
    Focus,            // flag = gained
    ExpectActive,     // name
    ExpectInactive,   // name
    ExpectText,       // name, value
    ExpectStore,      // name = key, value
    ExpectUnset,      // name = key
    ExpectLog,        // value
    ExpectField,      // name = object, field = "Component.field", value
    ExpectTimeScale,  // seconds = the scale
    ExpectCount,      // name, count
    ExpectSound,      // name = clip, flag = playing
    ExpectUrl,        // value = the start of the address
  };
  Kind kind;
  int line = 0;  // 1-based line in the file
  std::string name;
  std::string value;
  std::string field;
  int count = 0;
  glm::vec2 from{0, 0}, to{0, 0};  // canvas units, origin at the top-left
  double seconds = 0;
  bool flag = false;
};

class Script {
 public:
  static constexpr double kDefaultDragSeconds = 0.3;

  // Parses a whole script; none with `error` set ("FILE:LINE: what is wrong") on the first bad line.
  static std::optional<Script> Parse(std::string_view text, std::string file, std::string& error);
  // Reads and parses a file; a file that cannot be read is an error naming it.
  static std::optional<Script> Load(const std::string& path, std::string& error);

  const std::string& File() const { return file_; }
  const std::vector<ScriptCommand>& Commands() const { return commands_; }
  // "FILE:LINE" of a command, for messages.
  std::string Where(const ScriptCommand& command) const;

 private:
  std::string file_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace rt
