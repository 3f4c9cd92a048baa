/*
 * Passes a failed check to the installed handler, or to the error log when the handler is null,
 * and does not itself stop the program.
 */
#include "engine/core/Assert.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
AssertHandler gHandler = nullptr;
}

void SetAssertHandler(AssertHandler handler) { gHandler = handler; }

void AssertFailed(const char* expression, const char* file, int line) {
    if (gHandler) {
        gHandler(expression, file, line);
        return;
    }
    LogError(fmt::format("assertion failed: {} ({}:{})", expression, file, line));
}

}  // namespace engine
