// Assert, then behave safely: a failed check goes to a replaceable handler (tests count them)
// and the caller carries on with its safe fallback.
#pragma once

namespace engine {

using AssertHandler = void (*)(const char* expression, const char* file, int line);
void SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expression, const char* file, int line);

}  // namespace engine

#define IRONWAY_ASSERT(expr) \
    ((expr) ? (void)0 : ::engine::AssertFailed(#expr, __FILE__, __LINE__))
