// The development mode's error screen: the script error, its traceback and the last
// log lines over a dark veil, on top of everything the game draws.
#pragma once

#include <string>

#include "marl/vesk/frame/IdList.h"

namespace marl {

class ErrorScreen {
 public:
  // Shown at once, in the window.
  explicit ErrorScreen(const std::string& error);
  ~ErrorScreen();
  ErrorScreen(const ErrorScreen&) = delete;
  ErrorScreen& operator=(const ErrorScreen&) = delete;

  // The markup the screen shows for an error (exposed for tests): the error's own
  // text can never be read as markup.
  static std::string Markup(const std::string& error);

 private:
  vesk::ListId veil_id_ = 0;
  vesk::ListId text_id_ = 0;
};

}  // namespace marl
