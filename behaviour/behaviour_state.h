// The cat's scheduler state, shared by the behaviour loop, the frame player, the
// click handler and the sound cues.
#pragma once

#include <cstdint>

#include "behaviour/action_catalogue.h"

namespace mewlo {

struct BehaviourState {
  ActionId CurrentAction = 0;       // requested or playing; 0 idle
  std::int32_t ActionFinished = 0;  // 1 once an action's last frame has been shown
  std::int32_t Busy = 0;            // 1 while an action plays; clicks are ignored then
  // A click accepted while idle hands its action to the running loop instead of
  // nesting a new loop; the idle wait then ends at once.
  bool HandedOver = false;
};

BehaviourState& Behaviour();

}  // namespace mewlo
