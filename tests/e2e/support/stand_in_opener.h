// A stand-in for the desktop's opener (xdg-open): a script in a folder of its
// own that records each call's arguments as one line. Put the folder first on
// a child's PATH and read what the program asked to open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/platform.h"

namespace mewlo::e2e {

class StandInOpener {
 public:
  // Makes `folder`/bin/xdg-open, logging to `folder`/opened.txt.
  explicit StandInOpener(const std::string& folder);

  // The PATH entry for a child: the stand-in's folder before the inherited PATH.
  std::pair<std::string, std::string> PathVariable() const;
  // The lines logged so far, after waiting up to `timeout` for the first one.
  std::vector<std::string> Calls(host::Millis timeout) const;

 private:
  std::string bin_;
  std::string log_;
};

}  // namespace mewlo::e2e
