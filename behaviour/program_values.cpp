/*
 * Hands out the one ProgramValues, created on first call and shared.
 */
#include "behaviour/program_values.h"

namespace mewlo {

ProgramValues& Program() {
  static ProgramValues values;
  return values;
}

}  // namespace mewlo
