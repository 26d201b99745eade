#include "host/host_context.h"

#include <memory>

namespace mewlo::host {
namespace {
std::unique_ptr<HostContext> context;
}  // namespace

HostContext& Context() {
  if (!context) context = std::make_unique<HostContext>();
  return *context;
}

void StartHostContext() {
  ClearHostContext();
  context = std::make_unique<HostContext>();
}

void ClearHostContext() { context.reset(); }

}  // namespace mewlo::host
