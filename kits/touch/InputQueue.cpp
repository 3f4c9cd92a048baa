/*
 * Keeps the waiting events in one static vector; taking swaps it with an empty one, so no event is
 * handed out twice.
 */
#include "kits/touch/InputEvent.h"

namespace touch {
namespace {
std::vector<InputEvent>& Queue() {
    static std::vector<InputEvent> queue;
    return queue;
}
}  // namespace

void InputQueue::Push(InputEvent event) {
    Queue().push_back(std::move(event));
}

std::vector<InputEvent> InputQueue::Take() {
    std::vector<InputEvent> taken;
    taken.swap(Queue());
    return taken;
}

void InputQueue::Clear() {
    Queue().clear();
}

}  // namespace touch
